/**
 * The viewport's own life: its measured size, the first fit and focus on opening, the wheel (a
 * non-passive listener, so the page never scrolls: Ctrl or Cmd and pinches zoom about the pointer,
 * the rest pans) and the end of the Space pan mode.
 */

import { useEffect, useLayoutEffect, useRef, type RefObject } from "react";
import type { BoardRect } from "../model/boardRects";
import { fitView, wheelView, type BoardView, type ViewportSize } from "./boardView";

/**
 * Keeps `sizeRef` at the viewport's size. On opening, fits the rectangle `opening` gives (the
 * whole board, or nothing when a saved view comes back) and focuses the viewport without
 * scrolling the page.
 */
export function useViewportSize(
  viewportRef: RefObject<HTMLElement | null>,
  sizeRef: RefObject<ViewportSize>,
  opening: () => BoardRect | undefined,
  setView: (view: BoardView) => void,
): void {
  const first = useRef(opening);
  useLayoutEffect(() => {
    const viewport = viewportRef.current;
    if (!viewport) return;
    const measure = () => {
      const box = viewport.getBoundingClientRect();
      sizeRef.current = { width: Math.max(1, box.width), height: Math.max(1, box.height) };
    };
    measure();
    const bounds = first.current();
    if (bounds) setView(fitView(bounds, sizeRef.current));
    viewport.focus({ preventScroll: true });
    const observer = typeof ResizeObserver === "function" ? new ResizeObserver(measure) : null;
    observer?.observe(viewport);
    return () => observer?.disconnect();
  }, [viewportRef, sizeRef, setView]);
}

export function useBoardWheel(
  viewportRef: RefObject<HTMLElement | null>,
  view: BoardView,
  sizeRef: RefObject<ViewportSize>,
  setView: (view: BoardView) => void,
  setSpaceHeld: (held: boolean) => void,
): void {
  const viewRef = useRef(view);
  viewRef.current = view;
  useEffect(() => {
    const viewport = viewportRef.current;
    if (!viewport) return;
    const onWheel = (e: WheelEvent) => {
      const target = e.target;
      if (
        target instanceof Element &&
        target.closest("[data-board-overlay], .board-context-menu")
      ) {
        return;
      }
      e.preventDefault();
      const box = viewport.getBoundingClientRect();
      const input = {
        deltaX: e.deltaX,
        deltaY: e.deltaY,
        deltaMode: e.deltaMode,
        ctrlKey: e.ctrlKey,
        metaKey: e.metaKey,
        shiftKey: e.shiftKey,
        point: { x: e.clientX - box.left, y: e.clientY - box.top },
      };
      const next = wheelView(viewRef.current, input, sizeRef.current);
      viewRef.current = next;
      setView(next);
    };
    const release = (e: KeyboardEvent) => {
      if (e.key === " ") setSpaceHeld(false);
    };
    const blur = () => setSpaceHeld(false);
    viewport.addEventListener("wheel", onWheel, { passive: false });
    window.addEventListener("keyup", release);
    window.addEventListener("blur", blur);
    return () => {
      viewport.removeEventListener("wheel", onWheel);
      window.removeEventListener("keyup", release);
      window.removeEventListener("blur", blur);
    };
  }, [viewportRef, sizeRef, setView, setSpaceHeld]);
}
