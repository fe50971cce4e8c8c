/**
 * The grid beats stack in inside a structure step: columns, slots, reading order, packing, and
 * the height a step needs for its beats. Also which step a point falls in and the step numbers
 * shown on step headers.
 */

import type { Beat, BeatGroup } from "../../model/document";
import {
  defaultBeatSize,
  updateGroup,
  type NormalBeatBoard,
  readStructureRef,
} from "../../model/boardRecords";
import { beatsInGroup } from "./groups";
import {
  rectCenter,
  rectContainsPoint,
  rectsIntersect,
  type BoardPoint,
  type BoardRect,
} from "../../model/boardRects";
import { isStructureHub, structureStepInfo } from "./structureRefs";

/** The header band of a step; beats start 10 below it. */
const stepHeaderBand = 48;
const gridTop = stepHeaderBand + 10;
const gridSide = 20;
const gridGap = 16;
const columnBeatWidth = 200;
const minColumnBeatWidth = 120;
/** A grid row's pitch when reading beats in order: a default beat and the gap. */
const readingRowPitch = defaultBeatSize.height + gridGap;
const gridBottom = 20;
/** How many slots are tried before the grid counts as full. */
const maxStepSlots = 500;

/** The step's number of beat columns and the width its beats get. */
export function stepColumns(group: BoardRect): { columns: number; beatWidth: number } {
  const inner = group.width - 2 * gridSide;
  const columns = Math.max(1, Math.floor((inner + gridGap) / (columnBeatWidth + gridGap)));
  const beatWidth = columns >= 2 ? columnBeatWidth : Math.max(minColumnBeatWidth, inner);
  return { columns, beatWidth };
}

/** The rectangle of grid slot k of the step, for beats of the given height. */
export function stepSlot(
  group: BoardRect,
  k: number,
  height: number = defaultBeatSize.height,
): BoardRect {
  const { columns, beatWidth } = stepColumns(group);
  const column = k % columns;
  const row = Math.floor(k / columns);
  return {
    x: group.x + gridSide + column * (beatWidth + gridGap),
    y: group.y + gridTop + row * (height + gridGap),
    width: beatWidth,
    height,
  };
}

/** The first slot of the step no beat overlaps; slot 500 when every slot tried is taken. */
export function nextFreeSlot(board: NormalBeatBoard, groupId: string): BoardRect | undefined {
  const group = board.groups.find((g) => g.id === groupId);
  if (!group) return undefined;
  const inside = beatsInGroup(group, board.beats);
  for (let k = 0; k < maxStepSlots; k += 1) {
    const slot = stepSlot(group, k);
    if (!inside.some((beat) => rectsIntersect(slot, beat))) return slot;
  }
  return stepSlot(group, maxStepSlots);
}

/** The beats in reading order: by grid row, then across (several columns) or down (one column). */
export function stepReadingOrder<T extends BoardRect>(group: BoardRect, beats: readonly T[]): T[] {
  const { columns } = stepColumns(group);
  const keyed = beats.map((beat) => {
    const c = rectCenter(beat);
    const row = columns === 1 ? 0 : Math.floor((c.y - (group.y + gridTop)) / readingRowPitch);
    return { beat, row, along: columns === 1 ? c.y : c.x };
  });
  keyed.sort((a, b) => a.row - b.row || a.along - b.along || a.beat.x - b.beat.x);
  return keyed.map((k) => k.beat);
}

/** Where each beat goes when the ordered beats are stacked into the step's grid, heights kept. */
export function packStepBeats(
  group: BoardRect,
  ordered: readonly (BoardRect & { id: string })[],
): Map<string, BoardRect> {
  const { columns, beatWidth } = stepColumns(group);
  const out = new Map<string, BoardRect>();
  let y = group.y + gridTop;
  for (let start = 0; start < ordered.length; start += columns) {
    const run = ordered.slice(start, start + columns);
    run.forEach((beat, c) => {
      out.set(beat.id, {
        x: group.x + gridSide + c * (beatWidth + gridGap),
        y,
        width: beatWidth,
        height: beat.height,
      });
    });
    y += Math.max(...run.map((beat) => beat.height)) + gridGap;
  }
  return out;
}

/** The height the step needs for the rectangles inside it, never less than `minimum`. */
export function fittedStepHeight(
  group: BoardRect,
  rects: Iterable<BoardRect>,
  minimum: number,
): number {
  let needed = minimum;
  for (const r of rects) needed = Math.max(needed, r.y + r.height + gridBottom - group.y);
  return needed;
}

/** The group made tall enough to hold the rectangle; never shorter than it was. */
export function growGroupToFit(
  board: NormalBeatBoard,
  groupId: string,
  rect: BoardRect,
): NormalBeatBoard {
  const group = board.groups.find((g) => g.id === groupId);
  if (!group) return board;
  const height = Math.max(group.height, rect.y + rect.height + gridBottom - group.y);
  return height === group.height ? board : updateGroup(board, groupId, (g) => ({ ...g, height }));
}

/** True for a group carrying a valid structure reference, known template or not. */
function isStructureGroup(group: BeatGroup): boolean {
  return readStructureRef(group.structure) !== undefined;
}

/** The first structure group (not a hub) holding the point, in board order. */
export function structureStepAt(board: NormalBeatBoard, point: BoardPoint): BeatGroup | undefined {
  return board.groups.find(
    (g) => isStructureGroup(g) && !isStructureHub(g) && rectContainsPoint(g, point),
  );
}

/** The number on each known step's header: 1, 2, 3 … by template order within its placement. */
export function stepNumbers(groups: readonly BeatGroup[]): Map<string, number> {
  const byInstance = new Map<string, { id: string; index: number }[]>();
  for (const group of groups) {
    const info = structureStepInfo(group);
    if (!info) continue;
    const list = byInstance.get(info.ref.instance) ?? [];
    list.push({ id: group.id, index: info.index });
    byInstance.set(info.ref.instance, list);
  }
  const numbers = new Map<string, number>();
  for (const list of byInstance.values()) {
    list.sort((a, b) => a.index - b.index);
    list.forEach((entry, i) => numbers.set(entry.id, i + 1));
  }
  return numbers;
}

/** Where the beats go when stacked into the step's grid in their reading order. */
export function packClaimed(group: BoardRect, beats: readonly Beat[]): Map<string, BoardRect> {
  return packStepBeats(group, stepReadingOrder(group, beats));
}
