import { describe, expect, it } from "vitest";
import type { Beat, BeatGroup } from "../../model/document";
import { normalizeBeatBoard } from "../../model/boardRecords";
import { placeStructure } from "./placeStructure";
import {
  fittedStepHeight,
  growGroupToFit,
  nextFreeSlot,
  packStepBeats,
  stepColumns,
  stepNumbers,
  stepReadingOrder,
  stepSlot,
  structureStepAt,
} from "./stepGrid";
import { findStructure } from "./templates";

const step = (width: number, extra: Partial<BeatGroup> = {}): BeatGroup => ({
  id: "s",
  name: "",
  kind: "custom",
  x: 100,
  y: 1000,
  width,
  height: 180,
  structure: { model: "beat_sheet", step: "catalyst", instance: "i" },
  ...extra,
});
const beat = (id: string, x: number, y: number, extra: Partial<Beat> = {}): Beat => ({
  id,
  title: id,
  x,
  y,
  width: 200,
  height: 92,
  ...extra,
});

describe("the step grid", () => {
  it.each([
    [240, 1, 200],
    [200, 1, 160],
    [100, 1, 120],
    [520, 2, 200],
    [760, 3, 200],
  ])("a step %i wide has %i columns of %i-wide beats", (width, columns, beatWidth) => {
    expect(stepColumns(step(width))).toEqual({ columns, beatWidth });
  });

  it("numbers slots across then down", () => {
    expect(stepSlot(step(520), 3)).toEqual({ x: 336, y: 1166, width: 200, height: 92 });
    expect(stepSlot(step(240), 2, 50)).toEqual({ x: 120, y: 1190, width: 200, height: 50 });
  });

  it("finds the first free slot, and slot 500 when the grid is full", () => {
    const g = step(240, { height: 400 });
    const board = normalizeBeatBoard({ groups: [g], beats: [beat("a", 120, 1058)] });
    expect(nextFreeSlot(board, "s")).toEqual(stepSlot(g, 1));
    const full = normalizeBeatBoard({
      groups: [{ ...g, height: 60000 }],
      beats: Array.from({ length: 500 }, (_, k) => ({ ...stepSlot(g, k), id: `b${k}`, title: "" })),
    });
    expect(nextFreeSlot(full, "s")).toEqual(stepSlot(g, 500));
    expect(nextFreeSlot(board, "missing")).toBeUndefined();
  });

  it("reads beats by grid row, then across or down", () => {
    const wide = step(520);
    const beats = [
      beat("d", 336, 1170),
      beat("c", 120, 1165),
      beat("b", 330, 1058),
      beat("a", 120, 1060),
    ];
    expect(stepReadingOrder(wide, beats).map((b) => b.id)).toEqual(["a", "b", "c", "d"]);
    const narrow = [beat("low", 120, 1300), beat("high", 125, 1050)];
    expect(stepReadingOrder(step(240), narrow).map((b) => b.id)).toEqual(["high", "low"]);
  });

  it("packs rows by the tallest beat of the row before, keeping heights", () => {
    const packed = packStepBeats(step(520), [
      beat("a", 0, 0, { height: 150 }),
      beat("b", 0, 0, { width: 90 }),
      beat("c", 0, 0, { height: 40 }),
    ]);
    expect([...packed.values()]).toEqual([
      { x: 120, y: 1058, width: 200, height: 150 },
      { x: 336, y: 1058, width: 200, height: 92 },
      { x: 120, y: 1224, width: 200, height: 40 },
    ]);
  });

  it("fits a step to its lowest beat and grows, never shrinks, a group", () => {
    const g = step(240);
    expect(fittedStepHeight(g, [], 180)).toBe(180);
    expect(fittedStepHeight(g, [beat("a", 0, 1274)], 180)).toBe(386);
    const board = normalizeBeatBoard({ groups: [g] });
    expect(growGroupToFit(board, "s", beat("a", 0, 1274)).groups[0]!.height).toBe(386);
    expect(growGroupToFit(board, "s", beat("a", 0, 1000))).toBe(board);
  });
});

describe("steps on the board", () => {
  it("finds the first step (not a hub) at a point", () => {
    const circle = placeStructure(findStructure("story_circle")!, { x: 0, y: 0 });
    const plain = step(240, { id: "plain", structure: undefined, x: 444, y: 0 });
    const board = normalizeBeatBoard({ groups: [plain, ...circle] });
    expect(structureStepAt(board, { x: 564, y: 534 })).toBeUndefined();
    expect(structureStepAt(board, { x: 500, y: 50 })).toBe(circle[1]);
  });

  it("numbers each placement's known steps in template order, closing gaps", () => {
    const [a, b, c] = placeStructure(findStructure("three_act")!, { x: 0, y: 0 });
    const odd = step(240, {
      id: "odd",
      structure: { model: "three_act", step: "act_9", instance: "x" },
    });
    const numbers = stepNumbers([c!, a!, odd]);
    expect(numbers).toEqual(
      new Map([
        [c!.id, 2],
        [a!.id, 1],
      ]),
    );
    expect(stepNumbers([b!]).get(b!.id)).toBe(1);
  });
});
