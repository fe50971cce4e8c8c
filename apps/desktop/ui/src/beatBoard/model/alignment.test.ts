import { describe, expect, it } from "vitest";
import { alignRects, distributeRects, type AlignMode } from "./alignment";

const rects = new Map([
  ["a", { x: 0, y: 0, width: 100, height: 40 }],
  ["b", { x: 150, y: 100, width: 50, height: 60 }],
]);

describe("aligning", () => {
  it.each<[AlignMode, [number, number], [number, number]]>([
    ["left", [0, 0], [0, 100]],
    ["right", [100, 0], [150, 100]],
    ["centerX", [50, 0], [75, 100]],
    ["top", [0, 0], [150, 0]],
    ["bottom", [0, 120], [150, 100]],
    ["centerY", [0, 60], [150, 50]],
  ])("%s moves the corners to %j and %j", (mode, a, b) => {
    const out = alignRects(rects, mode);
    expect([...out.keys()]).toEqual(["a", "b"]);
    expect([out.get("a")!.x, out.get("a")!.y]).toEqual(a);
    expect([out.get("b")!.x, out.get("b")!.y]).toEqual(b);
    expect(out.get("b")!.width).toBe(50);
  });

  it("gives nothing for nothing", () => {
    expect(alignRects(new Map(), "left").size).toBe(0);
  });
});

describe("distributing", () => {
  it("leaves two rectangles where they are", () => {
    expect(distributeRects(rects, "x")).toEqual(rects);
  });

  it("spaces three rectangles with equal gaps, sorted along the axis", () => {
    const out = distributeRects(
      new Map([
        ["last", { x: 400, y: 0, width: 100, height: 10 }],
        ["first", { x: 0, y: 5, width: 100, height: 10 }],
        ["middle", { x: 150, y: 9, width: 50, height: 10 }],
      ]),
      "x",
    );
    expect([...out].map(([id, r]) => [id, r.x, r.y])).toEqual([
      ["first", 0, 5],
      ["middle", 225, 9],
      ["last", 400, 0],
    ]);
  });
});
