/**
 * The outline editor's zoom: the pages shown (the target, the script and the furthest goal), the
 * scale that fits them into the visible width or the one chosen, and zooming that keeps the page
 * under the pointer (or the middle) in place, from the slider or Ctrl or ⌘ with the wheel.
 */

import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import type { OutlinePageMap } from "./outlinePageMap";
import { fitScale, limitScale, pagesShown } from "./outlineLanesGeometry";

/** The zoom of the lanes in `scroller`; `furthestDragged` is the furthest page a dragged bar reaches. */
export function useOutlineZoom(
  scroller: RefObject<HTMLDivElement | null>,
  targetPages: number,
  layout: OutlinePageMap,
  furthestDragged: number,
) {
  const [visibleWidth, setVisibleWidth] = useState(800);
  const [zoom, setZoom] = useState<number | "fit">("fit");

  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const measure = () => setVisibleWidth(element.clientWidth || 800);
    measure();
    const observer = typeof ResizeObserver === "function" ? new ResizeObserver(measure) : null;
    observer?.observe(element);
    return () => observer?.disconnect();
  }, [scroller]);

  const furthest = Math.max(
    0,
    ...layout.rows.map((row) => row.item.goal?.to ?? 0),
    furthestDragged,
  );
  const pages = pagesShown(targetPages, layout.endPage, furthest);
  const fit = fitScale(visibleWidth, pages);
  const scale = zoom === "fit" ? fit : zoom;
  const x = (page: number) => (page - 1) * scale;
  const width = pages * scale;

  // Changing the zoom keeps the page under the pointer (or the middle) in place.
  const zoomTo = (requested: number, anchorX?: number) => {
    const element = scroller.current;
    const next = limitScale(requested, fit);
    const nextScale = next === "fit" ? fit : next;
    if (element) {
      const offset = anchorX ?? element.clientWidth / 2;
      const page = (element.scrollLeft + offset) / scale;
      requestAnimationFrame(() => (element.scrollLeft = page * nextScale - offset));
    }
    setZoom(next);
  };
  const zoomRef = useRef(zoomTo);
  zoomRef.current = zoomTo;
  const scaleRef = useRef(scale);
  scaleRef.current = scale;
  useEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.deltaY === 0) return;
      event.preventDefault();
      const factor = event.deltaY < 0 ? 1.25 : 0.8;
      zoomRef.current(
        scaleRef.current * factor,
        event.clientX - element.getBoundingClientRect().left,
      );
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, [scroller]);

  return { pages, fit, scale, x, width, zoomTo };
}
