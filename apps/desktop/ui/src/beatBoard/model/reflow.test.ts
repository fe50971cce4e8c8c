import { describe, expect, it } from "vitest";
import type { BeatGroup } from "../../model/document";
import { removeItems } from "../../model/beats";
import {
  moveItems,
  newBeat,
  normalizeBeatBoard,
  updateGroup,
  type NormalBeatBoard,
} from "../../model/boardRecords";
import { expandRect, rectCenter, rectsIntersect } from "../../model/boardRects";
import { placeStructure } from "./placeStructure";
import { reflowStructures } from "./reflow";
import { growGroupToFit, nextFreeSlot } from "./stepGrid";
import { findStructure } from "./templates";

function placed(id: string): NormalBeatBoard {
  return normalizeBeatBoard({ groups: placeStructure(findStructure(id)!, { x: 0, y: 0 }) });
}

/** A change passed through the reflow, as the canvas does it. */
function change(board: NormalBeatBoard, edit: (b: NormalBeatBoard) => NormalBeatBoard) {
  return reflowStructures(board, edit(board));
}

/** A beat added at the step's next free slot, the step grown to hold it, as the canvas adds one. */
function addTo(board: NormalBeatBoard, groupId: string, id: string): NormalBeatBoard {
  const slot = nextFreeSlot(board, groupId)!;
  return change(board, (b) =>
    growGroupToFit({ ...b, beats: [...b.beats, { ...newBeat(slot, id), id }] }, groupId, slot),
  );
}

const group = (board: NormalBeatBoard, i: number): BeatGroup => board.groups[i]!;
const beatY = (board: NormalBeatBoard) => board.beats.map((b) => b.y);

describe("reflow of structure steps", () => {
  it("returns the next board itself when nothing needs correcting", () => {
    const board = placed("beat_sheet");
    expect(reflowStructures(board, board)).toBe(board);
    const plain = normalizeBeatBoard({ beats: [newBeat({ x: 0, y: 0 })] });
    const moved = moveItems(plain, [plain.beats[0]!.id], 5, 5);
    expect(reflowStructures(plain, moved)).toBe(moved);
  });

  it("stacks beats added to a fresh step and grows it to fit", () => {
    let board = placed("beat_sheet");
    const id = group(board, 0).id;
    for (const name of ["a", "b", "c"]) board = addTo(board, id, name);
    expect(beatY(board)).toEqual([58, 166, 274]);
    expect(group(board, 0).height).toBe(386);
  });

  it("moves later rows down by a first-row step's growth, keeping the gap and the row", () => {
    let board = placed("beat_sheet");
    const id = group(board, 0).id;
    board = addTo(addTo(board, id, "a"), id, "b");
    const growth = group(board, 0).height - 180;
    expect(growth).toBe(98);
    expect(board.groups.map((g) => g.y)).toEqual([
      ...Array(5).fill(0),
      ...Array(7).fill(220 + growth),
      ...Array(3).fill(440 + growth),
    ]);
  });

  it("shrinks a fitted step when a beat leaves (rows below stay), but keeps a step made taller by hand", () => {
    let board = placed("beat_sheet");
    const id = group(board, 0).id;
    board = addTo(addTo(board, id, "a"), id, "b");
    const fewer = change(board, (b) => removeItems(b, ["a"]));
    expect(group(fewer, 0).height).toBe(180);
    expect(beatY(fewer)).toEqual([58]);
    expect(group(fewer, 5).y).toBe(318);

    const tall = change(placed("beat_sheet"), (b) =>
      updateGroup(b, group(b, 0).id, (g) => ({ ...g, height: 600 })),
    );
    const withBeat = addTo(tall, group(tall, 0).id, "a");
    expect(
      group(
        change(withBeat, (b) => removeItems(b, ["a"])),
        0,
      ).height,
    ).toBe(600);
  });

  it("snaps a beat dragged inside a step back into the grid in reading order", () => {
    let board = placed("beat_sheet");
    const id = group(board, 0).id;
    board = addTo(addTo(board, id, "a"), id, "b");
    const dragged = change(board, (b) => moveItems(b, ["b"], 10, -120));
    expect(dragged.beats.map((b) => [b.id, b.x, b.y])).toEqual([
      ["a", 20, 166],
      ["b", 20, 58],
    ]);
  });

  it("repacks nothing when a step moves with its beats", () => {
    let board = placed("beat_sheet");
    const id = group(board, 0).id;
    board = addTo(board, id, "a");
    const moved = moveItems(board, [id, "a"], 13, 0);
    expect(reflowStructures(board, moved)).toBe(moved);
  });

  it("never repacks lanes, which only grow to hold their beats and push the next lane", () => {
    const board = placed("storylines");
    const dropped = change(board, (b) => ({
      ...b,
      beats: [{ ...newBeat({ x: 500, y: 200 }), id: "a" }],
    }));
    expect(dropped.beats[0]).toMatchObject({ x: 500, y: 200 });
    expect(dropped.groups.map((g) => [g.y, g.height])).toEqual([
      [0, 312],
      [352, 260],
      [652, 260],
    ]);
  });

  it("gives a beat in two overlapping steps to the first in board order", () => {
    const board = placed("beat_sheet");
    const overlapping = change(board, (b) => moveItems(b, [group(b, 1).id], -200, 0));
    const first = group(overlapping, 0);
    const added = change(overlapping, (b) => ({
      ...b,
      beats: [{ ...newBeat({ x: 60, y: 40 }), id: "a" }],
    }));
    expect(added.beats[0]).toMatchObject({ x: first.x + 20, y: 58 });
  });

  it("moves every circle step outward when one outgrows the ring", () => {
    const board = placed("story_circle");
    const hub = group(board, 0);
    const grown = change(board, (b) =>
      updateGroup(b, group(b, 1).id, (g) => ({ ...g, height: 900 })),
    );
    const middle = rectCenter(hub);
    const steps = grown.groups.slice(1);
    const radii = steps.map((g) =>
      Math.hypot(rectCenter(g).x - middle.x, rectCenter(g).y - middle.y),
    );
    expect(Math.min(...radii)).toBeGreaterThan(445);
    expect(Math.max(...radii) - Math.min(...radii)).toBeLessThan(2);
    for (let i = 0; i < steps.length; i += 1) {
      for (let j = i + 1; j < steps.length; j += 1) {
        expect(rectsIntersect(expandRect(steps[i]!, 8), expandRect(steps[j]!, 8))).toBe(false);
      }
    }
    expect(rectCenter(group(grown, 0))).toEqual(middle);
  });
});
