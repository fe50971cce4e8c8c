// The drawing vocabulary of the icon sets: every icon is a list of stroked shapes on a 24 by 24
// square, made of paths, rectangles and circles only, never filled.

/** One stroked shape of an icon, in units of the 24-unit square. */
export type IconShape =
  | { kind: "path"; d: string; dash?: string }
  | {
      kind: "rect";
      x: number;
      y: number;
      width: number;
      height: number;
      radius: number;
      dash?: string;
    }
  | { kind: "circle"; cx: number; cy: number; r: number };

/** The icons of one set by name, in table order. */
export type IconTable = Readonly<Record<string, readonly IconShape[]>>;

/** A path with SVG path data `d`, dashed when `dash` (a dash array such as "2 2") is given. */
export function path(d: string, dash?: string): IconShape {
  return dash === undefined ? { kind: "path", d } : { kind: "path", d, dash };
}

/** A rectangle with corners rounded by `radius` (1 unless given). */
export function rect(
  x: number,
  y: number,
  width: number,
  height: number,
  radius = 1,
  dash?: string,
): IconShape {
  const shape: IconShape = { kind: "rect", x, y, width, height, radius };
  return dash === undefined ? shape : { ...shape, dash };
}

/** A circle. */
export function circle(cx: number, cy: number, r: number): IconShape {
  return { kind: "circle", cx, cy, r };
}
