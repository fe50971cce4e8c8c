/**
 * The arithmetic of the pointer gestures: what moves with a pressed item, where moving and
 * resized items land with grid or soft snapping, and what a marquee selects.
 */

import type { NormalBeatBoard } from "../model/boardRecords";
import { minBeatSize, minGroupSize } from "../model/boardRecords";
import { groupMembers } from "./model/groups";
import { rectContainsRect, rectsIntersect, type BoardRect } from "../model/boardRects";
import { circleGroupsOf } from "./model/rings";
import { snapMovedRect, snapResizedRect, snapValue, type AlignmentGuide } from "./model/snapping";
import { gridStep } from "./boardView";

/** The ids that move when `selection` moves: selected items, whole circles, and group members. */
export function movingSet(board: NormalBeatBoard, selection: readonly string[]): Set<string> {
  const ids = new Set<string>();
  const groups = new Map(board.groups.map((g) => [g.id, g]));
  const beats = new Set(board.beats.map((b) => b.id));
  const movingGroups: string[] = [];
  for (const id of selection) {
    if (beats.has(id)) ids.add(id);
    const group = groups.get(id);
    if (group) for (const g of circleGroupsOf(board.groups, group)) movingGroups.push(g.id);
  }
  for (const id of movingGroups) {
    ids.add(id);
    for (const member of groupMembers(board, id)) ids.add(member);
  }
  return ids;
}

/** The rectangles of the listed beats and groups. */
export function rectsOf(board: NormalBeatBoard, ids: ReadonlySet<string>): Map<string, BoardRect> {
  const rects = new Map<string, BoardRect>();
  for (const item of [...board.beats, ...board.groups]) {
    if (ids.has(item.id))
      rects.set(item.id, { x: item.x, y: item.y, width: item.width, height: item.height });
  }
  return rects;
}

/** The rectangles of every beat and group not listed. */
export function otherRects(board: NormalBeatBoard, ids: ReadonlySet<string>): BoardRect[] {
  return [...board.beats, ...board.groups].filter((item) => !ids.has(item.id));
}

interface SnapOptions {
  grid: boolean;
  free: boolean;
  zoom: number;
}

/** The offset of a move after snapping its bounding rectangle, with the guides to show. */
export function snappedOffset(
  bounds: BoardRect,
  dx: number,
  dy: number,
  others: readonly BoardRect[],
  options: SnapOptions,
): { dx: number; dy: number; guides: AlignmentGuide[] } {
  if (options.free) return { dx, dy, guides: [] };
  if (options.grid) {
    return {
      dx: snapValue(bounds.x + dx, gridStep) - bounds.x,
      dy: snapValue(bounds.y + dy, gridStep) - bounds.y,
      guides: [],
    };
  }
  const moved = { ...bounds, x: bounds.x + dx, y: bounds.y + dy };
  const snap = snapMovedRect(moved, others, 6 / options.zoom);
  return { dx: dx + snap.dx, dy: dy + snap.dy, guides: snap.guides };
}

/** The rectangle of a resize by the pointer's travel, kept at the least size and snapped. */
export function resizedRect(
  start: BoardRect,
  dx: number,
  dy: number,
  isGroup: boolean,
  others: readonly BoardRect[],
  options: SnapOptions,
): { rect: BoardRect; guides: AlignmentGuide[] } {
  const least = isGroup ? minGroupSize : minBeatSize;
  const rect = {
    x: start.x,
    y: start.y,
    width: Math.max(least.width, start.width + dx),
    height: Math.max(least.height, start.height + dy),
  };
  if (options.free) return { rect, guides: [] };
  if (options.grid) {
    rect.width = Math.max(least.width, snapValue(rect.x + rect.width, gridStep) - rect.x);
    rect.height = Math.max(least.height, snapValue(rect.y + rect.height, gridStep) - rect.y);
    return { rect, guides: [] };
  }
  const snapped = snapResizedRect(rect, others, 6 / options.zoom);
  return {
    rect: {
      ...snapped.rect,
      width: Math.max(least.width, snapped.rect.width),
      height: Math.max(least.height, snapped.rect.height),
    },
    guides: snapped.guides,
  };
}

/** The base selection plus every beat overlapping the marquee and every group wholly inside. */
export function marqueeSelection(
  board: NormalBeatBoard,
  base: readonly string[],
  marquee: BoardRect,
): string[] {
  const out = [...base];
  const have = new Set(base);
  for (const beat of board.beats) {
    if (!have.has(beat.id) && rectsIntersect(marquee, beat)) out.push(beat.id);
  }
  for (const group of board.groups) {
    if (!have.has(group.id) && rectContainsRect(marquee, group)) out.push(group.id);
  }
  return out;
}
