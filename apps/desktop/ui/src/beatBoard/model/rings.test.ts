import { describe, expect, it } from "vitest";
import {
  applyRects,
  normalizeBeatBoard,
  type NormalBeatBoard,
  readStructureRef,
} from "../../model/boardRecords";
import { placeStructure } from "./placeStructure";
import { rectCenter } from "../../model/boardRects";
import { circleGroupsOf, circleOf, ringInfo, ringResize } from "./rings";
import { findStructure } from "./templates";

function circleBoard(): { board: NormalBeatBoard; instance: string } {
  const groups = placeStructure(findStructure("story_circle")!, { x: 0, y: 0 });
  const board = normalizeBeatBoard({
    groups,
    beats: [{ id: "in", title: "", x: 464, y: 58, width: 200, height: 92 }],
  });
  return { board, instance: readStructureRef(groups[0]!.structure)!.instance };
}

describe("placed circles", () => {
  it("reads the ring: steps in template order, middle, radius and angles", () => {
    const { board, instance } = circleBoard();
    const shuffled = [...board.groups].reverse();
    const circle = circleOf(shuffled, instance)!;
    expect(circle.steps.map((g) => g.name)).toEqual([
      "You",
      "Need",
      "Go",
      "Search",
      "Find",
      "Take",
      "Return",
      "Change",
    ]);
    expect(circle.middle).toEqual({ x: 564, y: 534 });
    expect(circle.radius).toBeCloseTo(444, 0);
    expect(circle.angles[0]).toBeCloseTo(-Math.PI / 2);
    expect(ringInfo(board, instance)!.middle).toEqual({ x: 564, y: 534 });
  });

  it("is nothing for a placement that is not a circle or has no steps", () => {
    const rows = placeStructure(findStructure("three_act")!, { x: 0, y: 0 });
    const instance = readStructureRef(rows[0]!.structure)!.instance;
    expect(circleOf(rows, instance)).toBeUndefined();
    expect(circleGroupsOf(rows, rows[1]!)).toEqual([rows[1]]);
    const { board, instance: hubOnly } = circleBoard();
    expect(circleOf([board.groups[0]!], hubOnly)).toBeUndefined();
    expect(circleGroupsOf(board.groups, board.groups[3]!)).toHaveLength(9);
  });

  it.each([
    ["inward, stopping at the smallest workable radius", 10, 364],
    ["outward", 600, 600],
    ["outward, stopping at 4000", 1e9, 4000],
    ["to a radius that is not a number, keeping the current one", NaN, 444],
  ])("resizes the ring %s", (_name, radius, expected) => {
    const { board, instance } = circleBoard();
    const out = applyRects(board, ringResize(board, instance, radius));
    const circle = circleOf(out.groups, instance)!;
    expect(circle.radius).toBeCloseTo(expected, -1);
    expect(circle.middle.x).toBeCloseTo(564, -1);
    const you = out.groups[1]!;
    expect(out.beats[0]!.x - you.x).toBe(20);
    expect(out.beats[0]!.y - you.y).toBe(58);
    expect(rectCenter(out.groups[0]!)).toEqual(rectCenter(board.groups[0]!));
  });
});
