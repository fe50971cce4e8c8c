/**
 * Groups of the Beat Board: the five kinds the board offers with their labels, sizes and default
 * names, the constructor, and which beats and groups a group holds.
 */

import type { Beat, BeatGroup } from "../../model/document";
import type { NormalBeatBoard } from "../../model/boardRecords";
import {
  boundingRect,
  rectCenter,
  rectContainsPoint,
  rectContainsRect,
  type BoardRect,
} from "../../model/boardRects";

/** The kinds of group the board offers, in menu order. */
export const boardGroupKinds = ["act", "sequence", "storyline", "character_arc", "custom"] as const;

export type BoardGroupKind = (typeof boardGroupKinds)[number];

export const groupKindLabels: Readonly<Record<BoardGroupKind, string>> = {
  act: "Act",
  sequence: "Sequence",
  storyline: "Storyline",
  character_arc: "Character arc",
  custom: "Group",
};

/** The size of a new group of each kind. */
export const groupSizesByKind: Readonly<Record<BoardGroupKind, { width: number; height: number }>> =
  {
    act: { width: 760, height: 880 },
    sequence: { width: 520, height: 420 },
    storyline: { width: 1800, height: 260 },
    character_arc: { width: 1800, height: 260 },
    custom: { width: 520, height: 360 },
  };

/** The numerals of the first ten acts. */
export const romanNumerals = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"] as const;

function isBoardGroupKind(kind: string): kind is BoardGroupKind {
  return (boardGroupKinds as readonly string[]).includes(kind);
}

/** The label of a kind; "Group" for a kind the board does not offer. */
export function groupKindLabel(kind: string): string {
  return isBoardGroupKind(kind) ? groupKindLabels[kind] : groupKindLabels.custom;
}

/** The default name of the next group of `kind`, counted from the groups of that kind. */
export function nextGroupName(board: NormalBeatBoard, kind: string): string {
  const n = board.groups.filter((group) => group.kind === kind).length;
  switch (kind) {
    case "act":
      return `ACT ${romanNumerals[n] ?? String(n + 1)}`;
    case "sequence":
      return `Sequence ${n + 1}`;
    case "storyline":
      return `${String.fromCharCode(65 + (n % 26))} story`;
    case "character_arc":
      return "Character arc";
    default:
      return "New group";
  }
}

/** A new group with a fresh id; "color" comes last and only when a colour is given. */
export function newGroup(
  kind: string,
  rect: BoardRect,
  name: string,
  color?: string | null,
): BeatGroup {
  const group: BeatGroup = { id: crypto.randomUUID(), name, kind, ...rect };
  if (color) group.color = color;
  return group;
}

/** Room kept around beats that a new group is drawn around: its header band above them. */
const groupPadding = { side: 20, top: 56, bottom: 20 };

/**
 * The rectangle of a group drawn around `beats`, with room for its header above them, or
 * undefined when there are none.
 */
export function groupRectAround(beats: readonly BoardRect[]): BoardRect | undefined {
  const bounds = boundingRect(beats);
  if (!bounds) return undefined;
  return {
    x: bounds.x - groupPadding.side,
    y: bounds.y - groupPadding.top,
    width: bounds.width + 2 * groupPadding.side,
    height: bounds.height + groupPadding.top + groupPadding.bottom,
  };
}

/** The beats whose centre lies inside the group, edges included, in board order. */
export function beatsInGroup(group: BoardRect, beats: readonly Beat[]): Beat[] {
  return beats.filter((beat) => rectContainsPoint(group, rectCenter(beat)));
}

/** For each beat inside some group, the ids of the groups (board order) holding its centre. */
export function groupMembership(board: NormalBeatBoard): Map<string, string[]> {
  const membership = new Map<string, string[]>();
  for (const beat of board.beats) {
    const centre = rectCenter(beat);
    const ids = board.groups
      .filter((group) => rectContainsPoint(group, centre))
      .map((group) => group.id);
    if (ids.length > 0) membership.set(beat.id, ids);
  }
  return membership;
}

/**
 * What moves with a group: the beats whose centre it holds, then the other groups wholly inside
 * it. Empty for an id that names no group.
 */
export function groupMembers(board: NormalBeatBoard, groupId: string): string[] {
  const group = board.groups.find((g) => g.id === groupId);
  if (!group) return [];
  return [
    ...beatsInGroup(group, board.beats).map((beat) => beat.id),
    ...board.groups
      .filter((other) => other.id !== groupId && rectContainsRect(group, other))
      .map((other) => other.id),
  ];
}
