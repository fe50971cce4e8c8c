import { describe, expect, it } from "vitest";
import {
  circleRadius,
  evenCircleAngles,
  hubClearance,
  hubRect,
  layoutSteps,
  minCircleRadius,
  placeOnCircle,
} from "./layouts";
import { defaultStepSize, findStructure, type StructureTemplate } from "./templates";

function template(id: string): StructureTemplate {
  const found = findStructure(id);
  if (!found) throw new Error(`no template ${id}`);
  return found;
}

function laidOut(id: string, origin = { x: 0, y: 0 }) {
  const t = template(id);
  return layoutSteps(
    t,
    origin,
    t.steps.map((s) => defaultStepSize(t, s)),
  );
}

function circleItems(id: string) {
  const t = template(id);
  const angles = evenCircleAngles(t.steps.length);
  return t.steps.map((s, i) => ({ ...defaultStepSize(t, s), angle: angles[i]! }));
}

describe("step layouts", () => {
  it("puts three acts in one row with the middle act twice as wide", () => {
    expect(laidOut("three_act")).toEqual([
      { x: 0, y: 0, width: 760, height: 880 },
      { x: 800, y: 0, width: 1520, height: 880 },
      { x: 2360, y: 0, width: 760, height: 880 },
    ]);
  });

  it("gives the fifteen-beat sheet one row per act, steps 280 apart", () => {
    const rects = laidOut("beat_sheet");
    expect(rects.map((r) => r.y)).toEqual([0, 0, 0, 0, 0, ...Array(7).fill(220), 440, 440, 440]);
    expect(rects.slice(0, 5).map((r) => r.x)).toEqual([0, 280, 560, 840, 1120]);
    expect(rects.slice(5).map((r) => r.x)).toEqual([
      0, 280, 560, 840, 1120, 1400, 1680, 0, 280, 560,
    ]);
  });

  it("lifts arc steps by 90 units per lift, the highest at the origin", () => {
    const rects = laidOut("seven_point", { x: 10, y: 5 });
    expect(rects[0]).toEqual({ x: 10, y: 365, width: 240, height: 180 });
    expect(rects[6]).toEqual({ x: 10 + 6 * 280, y: 5, width: 240, height: 180 });
    expect(rects[2]!.y).toBe(5 + 3.5 * 90);
  });

  it.each([
    ["storylines", 300],
    ["story_spine", 220],
  ])("stacks %s steps %i apart", (id, pitch) => {
    const rects = laidOut(id);
    rects.forEach((r, i) => expect([r.x, r.y]).toEqual([0, i * pitch]));
  });

  it("lays the Story Circle on a ring of radius 444 around (564, 534)", () => {
    const rects = laidOut("story_circle");
    expect(rects[0]).toEqual({ x: 444, y: 0, width: 240, height: 180 });
    expect(rects[1]).toEqual({ x: 758, y: 130, width: 240, height: 180 });
    expect(hubRect({ x: 564, y: 534 }, rects)).toEqual({ x: 394, y: 364, width: 340, height: 340 });
  });
});

describe("circle geometry", () => {
  it.each([
    [8, 240, 180, 444],
    [12, 240, 180, 657],
    [4, 1200, 0, 877],
    [3, 1200, 0, 716],
    [1, 1200, 0, 716],
    [0, 0, 0, 115],
  ])("radius for %i steps of %i x %i is %i", (n, w, h, radius) => {
    expect(circleRadius(n, w, h)).toBe(radius);
  });

  it("finds the smallest workable radius by steps of 4", () => {
    expect(minCircleRadius(circleItems("story_circle"))).toBe(364);
    expect(minCircleRadius([])).toBe(0);
    const huge = [0, Math.PI].map((angle) => ({ width: 9000, height: 9000, angle }));
    expect(minCircleRadius(huge)).toBe(4000);
  });

  it("keeps a hub between its smallest and largest side, and centred", () => {
    const middle = { x: 0, y: 0 };
    const near = placeOnCircle(middle, 60, [{ width: 20, height: 20, angle: 0 }]);
    expect(hubRect(middle, near)).toEqual({ x: -55, y: -55, width: 110, height: 110 });
    expect(hubRect(middle, [])).toEqual({ x: -170, y: -170, width: 340, height: 340 });
    expect(hubClearance(middle, [])).toBe(170);
  });
});
