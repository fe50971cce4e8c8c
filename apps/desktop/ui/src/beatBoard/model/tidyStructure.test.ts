import { describe, expect, it } from "vitest";
import {
  applyRects,
  newBeat,
  normalizeBeatBoard,
  readStructureRef,
} from "../../model/boardRecords";
import { removeItems } from "../../model/beats";
import { evenCircleAngles } from "./layouts";
import { placeStructure } from "./placeStructure";
import { circleOf } from "./rings";
import { tidyStructure } from "./tidyStructure";
import { findStructure } from "./templates";

const sameAngle = (a: number, b: number) =>
  Math.abs(Math.cos(a) - Math.cos(b)) < 1e-3 && Math.abs(Math.sin(a) - Math.sin(b)) < 1e-3;

describe("tidying a placement", () => {
  it("lays rows out again from the top-left step, leaving a deleted step's gap", () => {
    const [act1, act2, act3] = placeStructure(findStructure("three_act")!, { x: 100, y: 50 });
    const instance = readStructureRef(act1!.structure)!.instance;
    let board = normalizeBeatBoard({
      groups: [act1!, act2!, { ...act3!, x: 4000, y: 300 }],
      beats: [
        { ...newBeat({ x: 4300, y: 700 }), id: "late" },
        { ...newBeat({ x: 4100, y: 400 }), id: "early" },
      ],
    });
    board = removeItems(board, [act2!.id]);
    const tidy = tidyStructure(board, instance);
    expect(tidy.groups.map((g) => [g.name, g.x, g.y, g.height])).toEqual([
      ["ACT I", 100, 50, 880],
      ["ACT III", 100 + 2360, 50, 880],
    ]);
    expect(tidy.beats.map((b) => [b.id, b.x - (100 + 2360), b.y - 50])).toEqual([
      ["late", 236, 58],
      ["early", 20, 58],
    ]);
  });

  it("spreads a circle's steps evenly around its centre and fits them to their beats", () => {
    const groups = placeStructure(findStructure("story_circle")!, { x: 0, y: 0 });
    const instance = readStructureRef(groups[0]!.structure)!.instance;
    const you = groups[1]!;
    const beats = [0, 1, 2].map((i) => ({
      ...newBeat({ x: you.x + 20, y: you.y + 10 + i }),
      id: `b${i}`,
    }));
    const board = applyRects(
      normalizeBeatBoard({ groups, beats }),
      new Map([[groups[3]!.id, { ...groups[3]!, x: groups[3]!.x + 70 }]]),
    );
    const tidy = tidyStructure(board, instance);
    const circle = circleOf(tidy.groups, instance)!;
    evenCircleAngles(8).forEach((angle, i) =>
      expect(sameAngle(circle.angles[i]!, angle)).toBe(true),
    );
    expect(circle.steps[0]!.height).toBe(58 + 3 * 108 - 16 + 20);
    expect(circle.middle).toEqual({ x: 564, y: 534 });
  });

  it("leaves a board without known steps of the placement alone", () => {
    const board = normalizeBeatBoard({
      groups: [
        {
          id: "g",
          name: "",
          kind: "custom",
          x: 0,
          y: 0,
          width: 10,
          height: 10,
          structure: { model: "nope", step: "x", instance: "i" },
        },
      ],
    });
    expect(tidyStructure(board, "i")).toBe(board);
  });
});
