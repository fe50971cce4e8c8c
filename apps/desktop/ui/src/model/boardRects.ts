/**
 * Rectangles and points of the Beat Board, in board units (x to the right, y downwards). A
 * rectangle is anything with x, y, width and height, so beats and groups serve as their own.
 */

/** A point on the board. */
export interface BoardPoint {
  x: number;
  y: number;
}

/** A rectangle on the board: top-left corner and size. */
export interface BoardRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The rectangle's own four fields, without whatever record carries them. */
export function rectOf(r: BoardRect): BoardRect {
  return { x: r.x, y: r.y, width: r.width, height: r.height };
}

export function rectCenter(r: BoardRect): BoardPoint {
  return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
}

/** True when the point lies inside the rectangle or on its edge. */
export function rectContainsPoint(r: BoardRect, p: BoardPoint): boolean {
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

/** True when `inner` lies wholly within `outer`; coinciding edges count as within. */
export function rectContainsRect(outer: BoardRect, inner: BoardRect): boolean {
  return (
    inner.x >= outer.x &&
    inner.y >= outer.y &&
    inner.x + inner.width <= outer.x + outer.width &&
    inner.y + inner.height <= outer.y + outer.height
  );
}

/** True when the rectangles overlap with positive area; touching edges do not count. */
export function rectsIntersect(a: BoardRect, b: BoardRect): boolean {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/** The smallest rectangle around all, or undefined for an empty list. */
export function boundingRect(list: readonly BoardRect[]): BoardRect | undefined {
  if (list.length === 0) return undefined;
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const r of list) {
    left = Math.min(left, r.x);
    top = Math.min(top, r.y);
    right = Math.max(right, r.x + r.width);
    bottom = Math.max(bottom, r.y + r.height);
  }
  return { x: left, y: top, width: right - left, height: bottom - top };
}

/** The rectangle spanned by two corner points, whichever way round they are given. */
export function rectFromCorners(p: BoardPoint, q: BoardPoint): BoardRect {
  return {
    x: Math.min(p.x, q.x),
    y: Math.min(p.y, q.y),
    width: Math.abs(p.x - q.x),
    height: Math.abs(p.y - q.y),
  };
}

/** The rectangle grown by `d` on every side. */
export function expandRect(r: BoardRect, d: number): BoardRect {
  return { x: r.x - d, y: r.y - d, width: r.width + 2 * d, height: r.height + 2 * d };
}

/** True when the two rectangles have the same corner and size. */
export function sameRect(a: BoardRect, b: BoardRect): boolean {
  return a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
}
