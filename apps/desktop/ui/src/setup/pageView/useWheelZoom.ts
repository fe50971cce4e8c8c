/**
 * Ctrl or ⌘ with the wheel zooms a view by the zoom steps instead of scrolling it. Small wheel
 * movements add up until they make a step, and the point under the pointer stays under it.
 */

import { useEffect, useLayoutEffect, useRef, type RefObject } from "react";
import { useLatest } from "../../kit/useLatest";
import { nextZoomStep } from "../../kit/zoomSteps";

/** The wheel distance of one zoom step, in pixels. */
const stepDistance = 100;

/** Pixels per line for a wheel that reports lines. */
const lineHeight = 40;

/** The running wheel sum: the zoom direction it reached (+1 in, -1 out, 0 none) and what is left. */
export function addWheelDistance(sum: number, distance: number): { step: 1 | -1 | 0; sum: number } {
  const next = Math.sign(distance) !== Math.sign(sum) && sum !== 0 ? distance : sum + distance;
  if (next <= -stepDistance) return { step: 1, sum: 0 };
  if (next >= stepDistance) return { step: -1, sum: 0 };
  return { step: 0, sum: next };
}

/** Where the pointer was and which share of the scroll size lay under it, before a zoom step. */
interface Anchor {
  x: number;
  y: number;
  fx: number;
  fy: number;
}

/** Attaches the wheel zoom to `target` while `active`. */
export function useWheelZoom(
  target: RefObject<HTMLElement | null>,
  zoom: number,
  setZoom: (zoom: number) => void,
  active: boolean,
): void {
  const latest = useLatest({ zoom, setZoom });
  const anchor = useRef<Anchor | null>(null);

  useEffect(() => {
    const element = target.current;
    if (!element || !active) return;
    let sum = 0;
    const onWheel = (event: WheelEvent) => {
      if (!(event.ctrlKey || event.metaKey)) return;
      event.preventDefault();
      const distance =
        event.deltaY * (event.deltaMode === WheelEvent.DOM_DELTA_LINE ? lineHeight : 1);
      const added = addWheelDistance(sum, distance);
      sum = added.sum;
      if (added.step === 0) return;
      const current = latest.current.zoom;
      const next = nextZoomStep(current, added.step);
      if (next === current) return;
      const box = element.getBoundingClientRect();
      const x = event.clientX - box.left;
      const y = event.clientY - box.top;
      anchor.current = {
        x,
        y,
        fx: element.scrollWidth > 0 ? (element.scrollLeft + x) / element.scrollWidth : 0,
        fy: element.scrollHeight > 0 ? (element.scrollTop + y) / element.scrollHeight : 0,
      };
      latest.current.setZoom(next);
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, [target, active, latest]);

  // Once laid out at the new zoom, the point under the pointer is brought back under it.
  useLayoutEffect(() => {
    const element = target.current;
    const kept = anchor.current;
    if (!element || !kept) return;
    anchor.current = null;
    element.scrollLeft = kept.fx * element.scrollWidth - kept.x;
    element.scrollTop = kept.fy * element.scrollHeight - kept.y;
  }, [zoom, target]);
}
