/**
 * The Beat Board as the user interface holds it: the stored JSON of the document's "beat_board",
 * normalised so that beats, groups and connections are always arrays, and compacted again before
 * it is stored. Every change is a pure function from board to board that reuses the records it
 * does not touch, so unchanged records keep their identity and their undeclared keys.
 */

import type { Beat, BeatBoard, BeatConnection, BeatGroup, BrevaneDocument } from "./document";
import { rectOf, type BoardPoint, type BoardRect } from "./boardRects";

/** A board with its three lists always present; "images" may be absent. */
export interface NormalBeatBoard extends BeatBoard {
  beats: Beat[];
  groups: BeatGroup[];
  connections: BeatConnection[];
}

/** The size of a new beat. */
export const defaultBeatSize = { width: 200, height: 92 } as const;
/** The smallest size a beat may be given. */
export const minBeatSize = { width: 120, height: 48 } as const;
/** The smallest size a group may be given. */
export const minGroupSize = { width: 220, height: 140 } as const;

/** The stored board (or its absence) with "beats", "groups" and "connections" made arrays. */
export function normalizeBeatBoard(stored: BeatBoard | null | undefined): NormalBeatBoard {
  if (!stored) return { beats: [], groups: [], connections: [] };
  return {
    ...stored,
    beats: Array.isArray(stored.beats) ? stored.beats : [],
    groups: Array.isArray(stored.groups) ? stored.groups : [],
    connections: Array.isArray(stored.connections) ? stored.connections : [],
  };
}

const droppedWhenEmpty = ["body", "color", "tags", "characters", "scene_ids", "image_id"] as const;

function isEmptyValue(value: unknown): boolean {
  return (
    value === undefined ||
    value === null ||
    value === "" ||
    (Array.isArray(value) && value.length === 0)
  );
}

/**
 * The beat without its empty optional keys ("body", "color", "tags", "characters", "scene_ids",
 * "image_id"); the title, the rectangle and undeclared keys stay. The same beat when nothing goes.
 */
export function compactBeat(beat: Beat): Beat {
  if (!droppedWhenEmpty.some((key) => key in beat && isEmptyValue(beat[key]))) return beat;
  const out: Beat = { ...beat };
  for (const key of droppedWhenEmpty) if (isEmptyValue(out[key])) delete out[key];
  return out;
}

/**
 * The stored form of a board: empty lists removed, beats compacted, and only the pictures some
 * beat still shows kept. Undefined when no key is left, so an empty board is never stored.
 */
export function compactBeatBoard(board: BeatBoard): BeatBoard | undefined {
  const out: BeatBoard = { ...board };
  const beats = Array.isArray(board.beats) ? board.beats : [];
  if (beats.length === 0) delete out.beats;
  else out.beats = beats.map(compactBeat);
  for (const key of ["groups", "connections"] as const) {
    const list = board[key];
    if (!Array.isArray(list) || list.length === 0) delete out[key];
  }
  const images = Array.isArray(board.images) ? board.images : [];
  const shown = new Set(beats.map((beat) => beat.image_id).filter((id) => !!id));
  const kept = images.filter((image) => shown.has(image.id));
  if (kept.length === 0) delete out.images;
  else if (kept.length !== images.length) out.images = kept;
  return Object.keys(out).length === 0 ? undefined : out;
}

/** `document` holding `board`, compacted; a board with nothing on it leaves no "beat_board". */
export function withBoard(document: BrevaneDocument, board: BeatBoard): BrevaneDocument {
  const stored = compactBeatBoard(board);
  const { beat_board: _old, ...rest } = document.project;
  return { ...document, project: stored === undefined ? rest : { ...rest, beat_board: stored } };
}

/** A new beat with a fresh id, its top-left corner at the point, at the default size. */
export function newBeat(point: BoardPoint, title = ""): Beat {
  return { id: crypto.randomUUID(), title, x: point.x, y: point.y, ...defaultBeatSize };
}

/** Every beat and group whose id is in `ids` moved by dx, dy; the same board for a zero move. */
export function moveItems(
  board: NormalBeatBoard,
  ids: ReadonlySet<string> | readonly string[],
  dx: number,
  dy: number,
): NormalBeatBoard {
  if (dx === 0 && dy === 0) return board;
  const set = ids instanceof Set ? ids : new Set(ids);
  const move = <T extends Beat | BeatGroup>(item: T): T =>
    set.has(item.id) ? { ...item, x: item.x + dx, y: item.y + dy } : item;
  return { ...board, beats: board.beats.map(move), groups: board.groups.map(move) };
}

/** Every beat and group with an entry in the map gets the entry's fields laid over its own. */
export function setItemRects(
  board: NormalBeatBoard,
  fields: ReadonlyMap<string, Partial<BoardRect>>,
): NormalBeatBoard {
  const lay = <T extends Beat | BeatGroup>(item: T): T => {
    const entry = fields.get(item.id);
    return entry ? { ...item, ...entry } : item;
  };
  return { ...board, beats: board.beats.map(lay), groups: board.groups.map(lay) };
}

/** Each listed beat and group given the x, y, width and height of its rectangle in the map. */
export function applyRects(
  board: NormalBeatBoard,
  rects: ReadonlyMap<string, BoardRect>,
): NormalBeatBoard {
  if (rects.size === 0) return board;
  const onlyRects = new Map<string, BoardRect>();
  for (const [id, r] of rects) onlyRects.set(id, rectOf(r));
  return setItemRects(board, onlyRects);
}

/** The beat with that id replaced by the compacted result of `fn`. */
export function updateBeat(
  board: NormalBeatBoard,
  id: string,
  fn: (beat: Beat) => Beat,
): NormalBeatBoard {
  return {
    ...board,
    beats: board.beats.map((beat) => (beat.id === id ? compactBeat(fn(beat)) : beat)),
  };
}

/** The group with that id replaced by the result of `fn`. */
export function updateGroup(
  board: NormalBeatBoard,
  id: string,
  fn: (group: BeatGroup) => BeatGroup,
): NormalBeatBoard {
  return { ...board, groups: board.groups.map((group) => (group.id === id ? fn(group) : group)) };
}

/** A placed group's reference to its template, step and placement. */
export interface StructureRef {
  model: string;
  step: string;
  instance: string;
}

/** The reference held in a "structure" value, or undefined unless it is three strings. */
export function readStructureRef(value: unknown): StructureRef | undefined {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return undefined;
  const { model, step, instance } = value as Record<string, unknown>;
  if (typeof model !== "string" || typeof step !== "string" || typeof instance !== "string") {
    return undefined;
  }
  return { model, step, instance };
}
