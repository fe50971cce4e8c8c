/**
 * The index cards' stored preferences and their size: the slider's live preview (the laid-out
 * cards scaled around the top of the scrolled view, which costs no layout), the size laid out
 * once it is set with the same card kept at the top, and Ctrl or ⌘ with the wheel.
 */

import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { clampCardZoom, readIndexCardPrefs, type IndexCardPrefs } from "./indexCardPrefs";

/** The card element of scene `id` in `scroller`, if it is shown. */
export function cardElementIn(scroller: HTMLElement | null, id: string): HTMLElement | undefined {
  return [...(scroller?.querySelectorAll<HTMLElement>("[data-card-id]") ?? [])].find(
    (element) => element.dataset.cardId === id,
  );
}

/** The first card that reaches into the view of `scroller`, and its top within the view. */
function topCardOf(scroller: HTMLElement | null): { id: string; top: number } | null {
  if (!scroller) return null;
  const viewTop = scroller.getBoundingClientRect().top;
  for (const element of scroller.querySelectorAll<HTMLElement>("[data-card-id]")) {
    const box = element.getBoundingClientRect();
    if (box.bottom > viewTop) return { id: element.dataset.cardId!, top: box.top - viewTop };
  }
  return null;
}

interface CardSizeOptions {
  scroller: RefObject<HTMLDivElement | null>;
  cardsBox: RefObject<HTMLDivElement | null>;
  loadPrefs: () => unknown;
  /** The newest `savePrefs`, read when preferences change. */
  savePrefs: RefObject<(prefs: IndexCardPrefs) => void>;
}

/** The preferences, the size preview and their changes. */
export function useCardSize({ scroller, cardsBox, loadPrefs, savePrefs }: CardSizeOptions) {
  const [prefs, setPrefs] = useState(() => readIndexCardPrefs(loadPrefs()));
  const [sizePreview, setSizePreview] = useState<{ zoom: number; originY: number } | null>(null);
  const sizeAnchor = useRef<{ id: string; top: number } | null>(null);

  const changePrefs = (changes: Partial<IndexCardPrefs>) => {
    if (changes.zoom !== undefined && sizePreview) {
      if (clampCardZoom(changes.zoom) !== prefs.zoom)
        sizeAnchor.current = topCardOf(scroller.current);
      setSizePreview(null);
    }
    setPrefs((old) => {
      const next = { ...old, ...changes, zoom: clampCardZoom(changes.zoom ?? old.zoom) };
      savePrefs.current(next);
      return next;
    });
  };

  const previewSize = (zoom: number) => {
    const top = (scroller.current?.scrollTop ?? 0) - (cardsBox.current?.offsetTop ?? 0);
    setSizePreview({ zoom, originY: sizePreview?.originY ?? Math.max(0, top) });
  };

  // A size set with the slider keeps the card at the top of the view where the preview showed it.
  useLayoutEffect(() => {
    const anchor = sizeAnchor.current;
    sizeAnchor.current = null;
    const box = scroller.current;
    const element = anchor && cardElementIn(box, anchor.id);
    if (!element || !box) return;
    const top = element.getBoundingClientRect().top - box.getBoundingClientRect().top;
    box.scrollTop += top - anchor.top;
  }, [prefs.zoom, scroller]);

  // Ctrl or ⌘ with the wheel over the cards changes their size by a tenth per step.
  useEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.deltaY === 0) return;
      event.preventDefault();
      setPrefs((old) => {
        const zoom = clampCardZoom(event.deltaY < 0 ? old.zoom * 1.1 : old.zoom / 1.1);
        const next = { ...old, zoom };
        savePrefs.current(next);
        return next;
      });
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, [savePrefs, scroller]);

  return { prefs, changePrefs, sizePreview, previewSize };
}
