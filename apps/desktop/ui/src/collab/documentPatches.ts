/**
 * The document's fields outside the editor travel between co-writers as patches: `diffDocument`
 * compares two documents and lists what changed as `PatchOp`s, `applyDocumentPatches` applies
 * such a list to a copy. The editor's own fields (the script and its companions) never appear:
 * they travel as editing steps.
 */

import type { BrevaneDocument } from "../model/document";

/** One change of a field: its path and either its new value or its removal. */
export type PatchOp =
  { path: string[]; value: unknown; remove?: undefined } | { path: string[]; remove: true };

/** Project fields the editor carries; patches never touch them. */
export const syncedProjectFields: ReadonlySet<string> = new Set([
  "elements",
  "notes",
  "characters",
  "images",
  "breakdown",
  "outline",
  "outline_layers",
]);

/** Project blocks patched key by key. */
export const sharedProjectBlocks: ReadonlySet<string> = new Set([
  "metadata",
  "title_page",
  "settings",
]);

/** The Beat Board's arrays, patched item by item. */
export const syncedBoardFields: ReadonlySet<string> = new Set([
  "beats",
  "groups",
  "connections",
  "images",
]);

/** A path as one text: its steps joined by NUL. */
export const patchPathKey = (path: readonly string[]): string => path.join("\u0000");

type Json = Record<string, unknown>;

/** Steps no path may take: they would reach an object's prototype. */
const forbiddenSteps: ReadonlySet<string> = new Set(["__proto__", "constructor", "prototype"]);

/**
 * Whether `path` is one `diffDocument` makes: an envelope key, a project key outside the
 * editor's fields, a key of metadata, title page or settings, a board key, or a board item.
 */
export function patchPathIsValid(path: readonly unknown[]): boolean {
  if (!path.every((step) => typeof step === "string" && step !== "" && !forbiddenSteps.has(step)))
    return false;
  const [first, second, third] = path as string[];
  switch (path.length) {
    case 1:
      return first !== "project";
    case 2:
      return (
        first === "project" &&
        !syncedProjectFields.has(second!) &&
        !sharedProjectBlocks.has(second!) &&
        second !== "beat_board"
      );
    case 3:
      return (
        first === "project" &&
        (sharedProjectBlocks.has(second!) ||
          (second === "beat_board" && !syncedBoardFields.has(third!)))
      );
    case 4:
      return first === "project" && second === "beat_board" && syncedBoardFields.has(third!);
    default:
      return false;
  }
}

const isPlainObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** Equal values: the same value, or the same JSON text. */
function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  return JSON.stringify(a) === JSON.stringify(b);
}

function diffKeys(
  oldValue: unknown,
  newValue: unknown,
  prefix: string[],
  ops: PatchOp[],
  skip?: (key: string) => boolean,
): void {
  if (oldValue === newValue) return;
  const before = isPlainObject(oldValue) ? oldValue : {};
  const after = isPlainObject(newValue) ? newValue : {};
  for (const key of Object.keys(after)) {
    if (skip?.(key)) continue;
    if (!Object.hasOwn(before, key) || !sameValue(before[key], after[key]))
      ops.push({ path: [...prefix, key], value: after[key] });
  }
  for (const key of Object.keys(before)) {
    if (skip?.(key) || Object.hasOwn(after, key)) continue;
    ops.push({ path: [...prefix, key], remove: true });
  }
}

/** Items by their string id; the later of two items with one id counts. */
function itemsById(list: unknown): Map<string, unknown> {
  const items = new Map<string, unknown>();
  if (!Array.isArray(list)) return items;
  for (const item of list) {
    const id = isPlainObject(item) ? item.id : undefined;
    if (typeof id === "string") items.set(id, item);
  }
  return items;
}

function diffItemsById(oldList: unknown, newList: unknown, prefix: string[], ops: PatchOp[]) {
  if (oldList === newList) return;
  const before = itemsById(oldList);
  const after = itemsById(newList);
  for (const [id, item] of after)
    if (!before.has(id) || !sameValue(before.get(id), item))
      ops.push({ path: [...prefix, id], value: item });
  for (const id of before.keys())
    if (!after.has(id)) ops.push({ path: [...prefix, id], remove: true });
}

/** The patches that turn `old` into `next` outside the editor's fields. */
export function diffDocument(old: BrevaneDocument, next: BrevaneDocument): PatchOp[] {
  const ops: PatchOp[] = [];
  diffKeys(old, next, [], ops, (key) => key === "project");
  const before: Json = isPlainObject(old.project) ? old.project : {};
  const after: Json = isPlainObject(next.project) ? next.project : {};
  if (before === after) return ops;
  diffKeys(
    before,
    after,
    ["project"],
    ops,
    (key) => syncedProjectFields.has(key) || sharedProjectBlocks.has(key) || key === "beat_board",
  );
  for (const block of sharedProjectBlocks)
    diffKeys(before[block], after[block], ["project", block], ops);
  const oldBoard = before.beat_board;
  const newBoard = after.beat_board;
  if (oldBoard !== newBoard) {
    const prefix = ["project", "beat_board"];
    diffKeys(oldBoard, newBoard, prefix, ops, (key) => syncedBoardFields.has(key));
    const oldItems = isPlainObject(oldBoard) ? oldBoard : {};
    const newItems = isPlainObject(newBoard) ? newBoard : {};
    for (const field of syncedBoardFields)
      diffItemsById(oldItems[field], newItems[field], [...prefix, field], ops);
  }
  return ops;
}

/** What a patched place answers when it is left empty: its key goes. */
const absent = Symbol("absent");

function patchArray(list: unknown, id: string, op: PatchOp): unknown[] | typeof absent {
  const items = Array.isArray(list) ? [...list] : [];
  const at = items.findIndex((item) => isPlainObject(item) && item.id === id);
  if (op.remove) {
    if (at >= 0) items.splice(at, 1);
  } else if (at >= 0) items[at] = op.value;
  else items.push(op.value);
  return items.length === 0 ? absent : items;
}

function applyDocumentPatch(value: unknown, path: string[], op: PatchOp, index: number): unknown {
  const onBoard = path[1] === "beat_board";
  if (Array.isArray(value) || (value === undefined && onBoard && index === 3))
    return patchArray(value, path[index]!, op);
  const copy: Json = isPlainObject(value) ? { ...value } : {};
  const key = path[index]!;
  if (index === path.length - 1) {
    if (op.remove) delete copy[key];
    else copy[key] = op.value;
  } else {
    const inner = applyDocumentPatch(copy[key], path, op, index + 1);
    if (inner === absent) delete copy[key];
    else copy[key] = inner;
  }
  if (onBoard && index === 2 && Object.keys(copy).length === 0) return absent;
  return copy;
}

/** A patched copy of `document`; ops on the editor's fields are skipped. */
export function applyDocumentPatches(
  document: BrevaneDocument,
  ops: readonly PatchOp[],
): BrevaneDocument {
  let result: unknown = document;
  for (const op of ops) {
    if (op.path.length === 0) continue;
    if (op.path[0] === "project" && syncedProjectFields.has(op.path[1] ?? "")) continue;
    const patched = applyDocumentPatch(result, op.path, op, 0);
    result = patched === absent ? {} : patched;
  }
  return result as BrevaneDocument;
}
