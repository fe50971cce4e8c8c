/**
 * Lining up selected rectangles: aligning them on a common edge or centre, and spreading them so
 * the gaps between them are equal.
 */

import { boundingRect, type BoardRect } from "../../model/boardRects";

export type AlignMode = "left" | "right" | "centerX" | "top" | "bottom" | "centerY";

/** Each rectangle moved, at its size, onto the chosen edge or centre of their bounding box. */
export function alignRects(
  rects: ReadonlyMap<string, BoardRect>,
  mode: AlignMode,
): Map<string, BoardRect> {
  const out = new Map<string, BoardRect>();
  const b = boundingRect([...rects.values()]);
  if (!b) return out;
  for (const [id, r] of rects) {
    let { x, y } = r;
    if (mode === "left") x = b.x;
    else if (mode === "right") x = b.x + b.width - r.width;
    else if (mode === "centerX") x = b.x + b.width / 2 - r.width / 2;
    else if (mode === "top") y = b.y;
    else if (mode === "bottom") y = b.y + b.height - r.height;
    else y = b.y + b.height / 2 - r.height / 2;
    out.set(id, { x, y, width: r.width, height: r.height });
  }
  return out;
}

/**
 * The rectangles spread along one axis with equal gaps between them, the first and last staying;
 * fewer than three come back unchanged. The result is in order along the axis.
 */
export function distributeRects(
  rects: ReadonlyMap<string, BoardRect>,
  axis: "x" | "y",
): Map<string, BoardRect> {
  const pos = (r: BoardRect) => (axis === "x" ? r.x : r.y);
  const size = (r: BoardRect) => (axis === "x" ? r.width : r.height);
  const sorted = [...rects].sort((a, b) => pos(a[1]) - pos(b[1]));
  const out = new Map<string, BoardRect>();
  if (sorted.length < 3) {
    for (const [id, r] of sorted) out.set(id, { x: r.x, y: r.y, width: r.width, height: r.height });
    return out;
  }
  const first = sorted[0]![1];
  const last = sorted[sorted.length - 1]![1];
  const total = sorted.reduce((sum, [, r]) => sum + size(r), 0);
  const gap = (pos(last) + size(last) - pos(first) - total) / (sorted.length - 1);
  let p = pos(first);
  for (const [id, r] of sorted) {
    const moved = { x: r.x, y: r.y, width: r.width, height: r.height };
    if (axis === "x") moved.x = p;
    else moved.y = p;
    out.set(id, moved);
    p += size(r) + gap;
  }
  return out;
}
