import { describe, expect, it } from "vitest";
import {
  alignmentGuides,
  nearestSnapOffset,
  rectSnapLines,
  snapMovedRect,
  snapResizedRect,
  snapValue,
} from "./snapping";

describe("grid snapping", () => {
  it.each([
    [-10, 0],
    [10, 20],
    [29, 20],
    [30, 40],
    [-31, -40],
  ])("snaps %i to %i", (value, snapped) => {
    expect(snapValue(value)).toBe(snapped);
  });

  it("uses the grid it is given", () => {
    expect(snapValue(7, 5)).toBe(5);
  });
});

describe("soft snapping", () => {
  it("picks the smallest offset within the tolerance, the first on a tie", () => {
    expect(nearestSnapOffset([0, 50, 100], [[103], [-3, 48]], 5)).toBe(-2);
    expect(nearestSnapOffset([0], [[3], [-3]], 5)).toBe(3);
    expect(nearestSnapOffset([0], [[6]], 5)).toBeUndefined();
  });

  it("snaps a moved rectangle onto near lines and draws the guides", () => {
    const other = { x: 0, y: 0, width: 100, height: 100 };
    const moved = { x: 103, y: 300, width: 50, height: 50 };
    const { dx, dy, guides } = snapMovedRect(moved, [other], 5);
    expect([dx, dy]).toEqual([-3, 0]);
    expect(guides).toEqual([{ axis: "x", position: 100, from: 0, to: 350 }]);
  });

  it("ignores rectangles beyond 1200 units of a moved one", () => {
    const far = { x: 2000, y: 0, width: 100, height: 100 };
    expect(snapMovedRect({ x: 1, y: 1, width: 10, height: 10 }, [far], 5)).toEqual({
      dx: 0,
      dy: 0,
      guides: [],
    });
  });

  it("snaps only the right and bottom edges of a resized rectangle", () => {
    const other = { x: 300, y: 0, width: 100, height: 200 };
    const { rect, guides } = snapResizedRect({ x: 0, y: 0, width: 296, height: 150 }, [other], 5);
    expect(rect).toEqual({ x: 0, y: 0, width: 300, height: 150 });
    expect(guides).toEqual([{ axis: "x", position: 300, from: 0, to: 200 }]);
  });

  it("makes one guide per shared line, spanning every rectangle on it", () => {
    const r = { x: 0, y: 0, width: 100, height: 100 };
    const others = [
      { x: 0, y: 200, width: 100, height: 100 },
      { x: 0, y: 400, width: 40, height: 40 },
    ];
    const guides = alignmentGuides(r, others);
    expect(guides.filter((g) => g.axis === "x")).toEqual([
      { axis: "x", position: 0, from: 0, to: 440 },
      { axis: "x", position: 50, from: 0, to: 300 },
      { axis: "x", position: 100, from: 0, to: 300 },
    ]);
    expect(rectSnapLines(r, "y")).toEqual([0, 50, 100]);
  });
});
