/**
 * Snapping while moving and resizing: the grid, and soft snapping of a rectangle's edges and
 * centre lines to those of nearby rectangles, with the guide lines that show the alignment.
 */

import { boundingRect, rectsIntersect, expandRect, type BoardRect } from "../../model/boardRects";

/**
 * A guide line: axis "x" is a vertical line at x = position from y = from to y = to, axis "y" a
 * horizontal line at y = position from x = from to x = to.
 */
export interface AlignmentGuide {
  axis: "x" | "y";
  position: number;
  from: number;
  to: number;
}

/** How far around a moved rectangle other rectangles are snapped to. */
const snapReach = 1200;
/** Lines closer than this count as aligned. */
const alignedWithin = 0.5;

/** The value rounded to the nearest multiple of the grid, halves upwards. */
export function snapValue(value: number, grid = 20): number {
  if (!(grid > 0)) return value;
  // Adding 0 turns the -0 of a small negative value into 0.
  return Math.round(value / grid) * grid + 0;
}

/** The start, centre and end line of a rectangle on one axis. */
export function rectSnapLines(r: BoardRect, axis: "x" | "y"): [number, number, number] {
  return axis === "x"
    ? [r.x, r.x + r.width / 2, r.x + r.width]
    : [r.y, r.y + r.height / 2, r.y + r.height];
}

/** The smallest offset within the tolerance that brings an own line onto another line. */
export function nearestSnapOffset(
  own: readonly number[],
  others: readonly (readonly number[])[],
  tolerance: number,
): number | undefined {
  let best: number | undefined;
  for (const lines of others) {
    for (const line of lines) {
      for (const mine of own) {
        const offset = line - mine;
        if (Math.abs(offset) > tolerance) continue;
        if (best === undefined || Math.abs(offset) < Math.abs(best)) best = offset;
      }
    }
  }
  return best;
}

/** The guides for every line of `r` that lies on a line of another rectangle. */
export function alignmentGuides(r: BoardRect, others: readonly BoardRect[]): AlignmentGuide[] {
  const guides: AlignmentGuide[] = [];
  for (const axis of ["x", "y"] as const) {
    const own = rectSnapLines(r, axis);
    const used: number[] = [];
    for (const other of others) {
      for (const line of rectSnapLines(other, axis)) {
        if (used.includes(line)) continue;
        if (!own.some((mine) => Math.abs(mine - line) < alignedWithin)) continue;
        used.push(line);
        const touching = others.filter((o) =>
          rectSnapLines(o, axis).some((l) => Math.abs(l - line) < alignedWithin),
        );
        const span = boundingRect([r, ...touching]) as BoardRect;
        guides.push(
          axis === "x"
            ? { axis, position: line, from: span.y, to: span.y + span.height }
            : { axis, position: line, from: span.x, to: span.x + span.width },
        );
      }
    }
  }
  return guides;
}

/** How far a moved rectangle snaps onto the lines of the rectangles near it, with the guides. */
export function snapMovedRect(
  r: BoardRect,
  others: readonly BoardRect[],
  tolerance: number,
): { dx: number; dy: number; guides: AlignmentGuide[] } {
  const reach = expandRect(r, snapReach);
  const near = others.filter((o) => rectsIntersect(reach, o));
  const dx =
    nearestSnapOffset(
      rectSnapLines(r, "x"),
      near.map((o) => rectSnapLines(o, "x")),
      tolerance,
    ) ?? 0;
  const dy =
    nearestSnapOffset(
      rectSnapLines(r, "y"),
      near.map((o) => rectSnapLines(o, "y")),
      tolerance,
    ) ?? 0;
  const guides = alignmentGuides({ ...r, x: r.x + dx, y: r.y + dy }, near);
  return { dx, dy, guides };
}

/**
 * A resized rectangle whose right edge snaps to other rectangles' left and right edges and whose
 * bottom edge snaps to their top and bottom edges, with the guides of the edges that moved.
 */
export function snapResizedRect(
  r: BoardRect,
  others: readonly BoardRect[],
  tolerance: number,
): { rect: BoardRect; guides: AlignmentGuide[] } {
  const right = r.x + r.width;
  const bottom = r.y + r.height;
  const dw =
    nearestSnapOffset(
      [right],
      others.map((o) => [o.x, o.x + o.width]),
      tolerance,
    ) ?? 0;
  const dh =
    nearestSnapOffset(
      [bottom],
      others.map((o) => [o.y, o.y + o.height]),
      tolerance,
    ) ?? 0;
  const rect = { x: r.x, y: r.y, width: r.width + dw, height: r.height + dh };
  const guides = alignmentGuides(rect, others).filter(
    (g) =>
      (g.axis === "x" && dw !== 0 && Math.abs(g.position - (right + dw)) < alignedWithin) ||
      (g.axis === "y" && dh !== 0 && Math.abs(g.position - (bottom + dh)) < alignedWithin),
  );
  return { rect, guides };
}
