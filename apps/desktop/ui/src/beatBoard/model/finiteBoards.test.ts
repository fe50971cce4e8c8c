import { describe, expect, it } from "vitest";
import { seededRandom, type Random } from "../../../tests/support/seededRandom";
import type { Beat, BeatGroup } from "../../model/document";
import { alignRects, distributeRects } from "./alignment";
import { duplicateItems, freeBeatSpot, removeItems, setBeatPicture } from "../../model/beats";
import {
  applyRects,
  compactBeatBoard,
  moveItems,
  normalizeBeatBoard,
  type NormalBeatBoard,
  readStructureRef,
} from "../../model/boardRecords";
import { connectBeats, connectionEndpoints } from "./connections";
import { deleteWithStructures } from "./deleteStructures";
import { addStructure, placeStructure } from "./placeStructure";
import { reflowStructures } from "./reflow";
import { ringResize } from "./rings";
import { snapMovedRect, snapResizedRect } from "./snapping";
import { growGroupToFit, nextFreeSlot } from "./stepGrid";
import { structureTemplates } from "./templates";
import { tidyStructure } from "./tidyStructure";

// Boards arrive from files and co-writers; a number that is not finite would be stored as null
// and the file could not be read again. Random boards (fixed seed) with zero sizes, one-step and
// stepless circles, coincident groups and broken references go through every operation.

function size(gen: Random, usual: number): number {
  return gen.pick([0, 0.5, usual, usual * 3, gen.below(2000)]);
}

function randomBoard(gen: Random): NormalBeatBoard {
  const groups: BeatGroup[] = [];
  for (let p = gen.below(4); p > 0; p -= 1) {
    const template = gen.pick(structureTemplates);
    let placed = placeStructure(template, { x: gen.below(4000) - 2000, y: gen.below(4000) });
    if (gen.below(3) === 0) placed = placed.slice(0, gen.below(3));
    groups.push(...placed);
  }
  for (const g of groups) {
    const roll = gen.below(10);
    if (roll === 0) Object.assign(g, { width: 0, height: 0 });
    if (roll === 1) Object.assign(g, { x: groups[0]!.x, y: groups[0]!.y });
    if (roll === 2)
      g.structure = gen.pick([null, 7, { model: "beat_sheet", step: 3, instance: "x" }]);
    if (roll === 3) g.structure = { ...(g.structure as object), step: "unknown" };
  }
  const beats: Beat[] = [];
  for (let n = gen.below(40); n > 0; n -= 1) {
    const inside = groups.length > 0 && gen.below(2) === 0 ? gen.pick(groups) : undefined;
    beats.push({
      id: crypto.randomUUID(),
      title: "",
      x: inside ? inside.x + gen.below(Math.max(1, inside.width)) : gen.below(6000) - 3000,
      y: inside ? inside.y + gen.below(Math.max(1, inside.height)) : gen.below(6000),
      width: size(gen, 200),
      height: size(gen, 92),
    });
  }
  return normalizeBeatBoard({ beats, groups });
}

function nonFinite(value: unknown, path = "$"): string[] {
  if (typeof value === "number") return Number.isFinite(value) ? [] : [path];
  if (value instanceof Map) return [...value].flatMap(([k, v]) => nonFinite(v, `${path}.${k}`));
  if (Array.isArray(value)) return value.flatMap((v, i) => nonFinite(v, `${path}[${i}]`));
  if (typeof value === "object" && value !== null) {
    return Object.entries(value).flatMap(([k, v]) => nonFinite(v, `${path}.${k}`));
  }
  return [];
}

function operations(board: NormalBeatBoard, gen: Random): [string, unknown][] {
  const ids = [...board.beats, ...board.groups].filter(() => gen.below(3) === 0).map((i) => i.id);
  const beat = board.beats[0];
  const group = board.groups.length ? gen.pick(board.groups) : undefined;
  const instance = group && readStructureRef(group.structure)?.instance;
  const rects = new Map([...board.beats, ...board.groups].map((r) => [r.id, r]));
  const moved = moveItems(board, ids, gen.below(300) - 150, gen.below(300));
  const picture = { id: "p", media_type: "image/png", data: "", pixel_width: 0, pixel_height: 0 };
  const out: [string, unknown][] = [
    ["compact", compactBeatBoard(board)],
    ["reflow after a move", reflowStructures(board, moved)],
    ["reflow after a removal", reflowStructures(board, removeItems(board, ids))],
    [
      "reflow after a placement",
      reflowStructures(board, addStructure(board, gen.pick(structureTemplates)).board),
    ],
    ["duplicate", duplicateItems(board, ids)],
    ["delete", deleteWithStructures(board, ids)],
    ["align", alignRects(rects, gen.pick(["left", "centerX", "bottom", "centerY"] as const))],
    ["distribute", distributeRects(rects, gen.pick(["x", "y"] as const))],
    ["free spot", freeBeatSpot(board, { x: 0, y: 0 })],
  ];
  if (beat) {
    const others = board.beats.slice(1);
    out.push(["picture", setBeatPicture(board, beat.id, picture)]);
    out.push(["snap move", snapMovedRect(beat, others, 8)]);
    out.push(["snap resize", snapResizedRect(beat, others, 8)]);
    if (others[0]) out.push(["ends", connectionEndpoints(beat, others[0])]);
    if (others[0]) out.push(["connect", connectBeats(board, beat.id, others[0].id)]);
  }
  if (group) {
    const slot = nextFreeSlot(board, group.id)!;
    out.push(["slot", slot]);
    out.push(["grow", reflowStructures(board, growGroupToFit(board, group.id, slot))]);
  }
  if (instance) {
    out.push(["ring", applyRects(board, ringResize(board, instance, gen.below(5000) - 500))]);
    out.push(["tidy", tidyStructure(board, instance)]);
  }
  return out;
}

describe("board operations on random boards", () => {
  it("keep every number finite", () => {
    const gen = seededRandom(20240817);
    const failures: string[] = [];
    for (let round = 0; round < 150; round += 1) {
      const board = randomBoard(gen);
      for (const [name, result] of operations(board, gen)) {
        for (const path of nonFinite(result)) failures.push(`round ${round}, ${name}: ${path}`);
      }
    }
    expect(failures.slice(0, 10)).toEqual([]);
  });
});
