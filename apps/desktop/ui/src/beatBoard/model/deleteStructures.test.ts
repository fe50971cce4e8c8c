import { describe, expect, it } from "vitest";
import {
  newBeat,
  normalizeBeatBoard,
  type NormalBeatBoard,
  readStructureRef,
} from "../../model/boardRecords";
import { deleteStructuresMessage, deleteWithStructures } from "./deleteStructures";
import { evenCircleAngles } from "./layouts";
import { placeStructure } from "./placeStructure";
import { rectCenter } from "../../model/boardRects";
import { circleOf } from "./rings";
import { findStructure } from "./templates";

function circleBoard(beatsInSteps: number): NormalBeatBoard {
  const groups = placeStructure(findStructure("story_circle")!, { x: 0, y: 0 });
  const inSteps = groups
    .slice(1, 1 + beatsInSteps)
    .map((g) => ({ ...newBeat({ x: g.x + 20, y: g.y + 58 }), id: `in-${g.name}` }));
  const outside = { ...newBeat({ x: 5000, y: 0 }), id: "outside" };
  return normalizeBeatBoard({
    groups,
    beats: [...inSteps, outside],
    connections: inSteps.length ? [{ id: "c", from: "outside", to: inSteps[0]!.id }] : [],
  });
}

const sameAngle = (a: number, b: number) =>
  Math.abs(Math.cos(a) - Math.cos(b)) < 1e-2 && Math.abs(Math.sin(a) - Math.sin(b)) < 1e-2;

describe("deleting with structures", () => {
  it.each([
    [2, "Removed the Story Circle with its 2 beats. Undo brings it back."],
    [1, "Removed the Story Circle with its beat. Undo brings it back."],
    [0, "Removed the Story Circle. Undo brings it back."],
  ])("removes a circle's whole placement with its hub (%i beats inside)", (n, message) => {
    const board = circleBoard(n);
    const result = deleteWithStructures(board, [board.groups[0]!.id]);
    expect(result.board.groups).toEqual([]);
    expect(result.board.beats.map((b) => b.id)).toEqual(["outside"]);
    expect(result.board.connections).toEqual([]);
    expect(result).toMatchObject({ structures: ["Story Circle"], beats: n });
    expect(deleteStructuresMessage(result)).toBe(message);
  });

  it("re-spaces a circle's remaining steps evenly from the top, beats moving along", () => {
    const board = circleBoard(3);
    const instance = readStructureRef(board.groups[0]!.structure)!.instance;
    const result = deleteWithStructures(board, [board.groups[2]!.id]);
    expect(result.beats).toBe(1);
    expect(deleteStructuresMessage(result)).toBe(
      "Removed the step with its beat. Undo brings them back.",
    );
    const circle = circleOf(result.board.groups, instance)!;
    expect(circle.steps.map((s) => s.name)).toEqual([
      "You",
      "Go",
      "Search",
      "Find",
      "Take",
      "Return",
      "Change",
    ]);
    evenCircleAngles(7).forEach((angle, i) =>
      expect(sameAngle(circle.angles[i]!, angle)).toBe(true),
    );
    expect(circle.middle).toEqual(rectCenter(board.groups[0]!));
    const go = circle.steps[1]!;
    expect(result.board.beats.find((b) => b.id === "in-Go")).toMatchObject({
      x: go.x + 20,
      y: go.y + 58,
    });
  });

  it("takes nothing along with a plain group, and says nothing", () => {
    const board = normalizeBeatBoard({
      groups: [{ id: "g", name: "", kind: "custom", x: 0, y: 0, width: 500, height: 500 }],
      beats: [{ ...newBeat({ x: 10, y: 10 }), id: "b" }],
    });
    const result = deleteWithStructures(board, ["g"]);
    expect(result.board.beats).toHaveLength(1);
    expect(deleteStructuresMessage(result)).toBeUndefined();
  });

  it.each([
    [["Story Circle", "Story Circle"], 0, "Removed 2 structures. Undo brings it back."],
    [
      ["Story Circle", "Freytag's pyramid"],
      3,
      "Removed 2 structures with its 3 beats. Undo brings it back.",
    ],
    [[], 4, "Removed the step with its 4 beats. Undo brings them back."],
  ])("words %j with %i beats", (structures, beats, message) => {
    expect(
      deleteStructuresMessage({ board: normalizeBeatBoard(undefined), structures, beats }),
    ).toBe(message);
  });
});
