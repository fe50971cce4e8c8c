/**
 * `repaginateScript`: pagination after an edit, from the page that holds the edit. The pages
 * before it are kept; from a checkpoint there the paginator runs again until its state at the
 * start of a page is the earlier run's at the same page and the same element (moved by the edit),
 * and from there on the earlier run's pages are carried over with their element indexes moved.
 * The result always equals `paginateScript` of the same elements.
 */

import type { ElementFormats } from "../model/elementFormats";
import type { PaginationElement, PreparedElement } from "./lineLayout";
import {
  elementReading,
  finishPagination,
  initialState,
  placeUnit,
  resultOf,
  type ElementReading,
  type PaginationOptions,
  type PaginationResult,
} from "./paginate";
import { editedReading } from "./editedReading";
import {
  checkpointOf,
  restore,
  sameCheckpoint,
  shiftCheckpoint,
  type Checkpoint,
} from "./pageCheckpoints";
import type { BreakRecord, PaginationState } from "./paginationState";

/** A pagination with what the next `repaginateScript` needs of it. */
export interface ResumablePagination {
  result: PaginationResult;
  elements: readonly PaginationElement[];
  reading: ElementReading;
  checkpoints: Checkpoint[];
  /** Page size, options and formats. */
  settings: string;
  /** The document's page-lock labels. */
  locks: string;
}

function settingsKey(
  pageSize: string,
  options: PaginationOptions,
  elementFormats: ElementFormats | undefined,
): string {
  return JSON.stringify([pageSize, options, elementFormats ?? null]);
}

/** The page-lock labels every run starts from. */
function locksKey(state: PaginationState): string {
  return JSON.stringify([state.firstLockLabel, state.usedRecent]);
}

function samePrepared(a: PreparedElement, b: PreparedElement): boolean {
  if (a === b) return true;
  if (
    a.type !== b.type ||
    a.display !== b.display ||
    a.dual !== b.dual ||
    a.startsNewPage !== b.startsNewPage ||
    (a.image?.height ?? null) !== (b.image?.height ?? null) ||
    (a.image === null) !== (b.image === null) ||
    a.locks.length !== b.locks.length
  ) {
    return false;
  }
  return a.locks.every(
    (lock, i) => lock.label === b.locks[i]!.label && lock.offset === b.locks[i]!.offset,
  );
}

function sameElement(a: ElementReading, i: number, b: ElementReading, j: number): boolean {
  return (
    a.returning[i] === b.returning[j] &&
    a.sides[i] === b.sides[j] &&
    samePrepared(a.prepared[i]!, b.prepared[j]!)
  );
}

/** Runs units from `from` to the end, keeping a checkpoint at the first unit of each page. */
function runFrom(
  state: PaginationState,
  reading: ElementReading,
  from: number,
  checkpoints: Checkpoint[],
  converged: (c: Checkpoint) => boolean,
): Checkpoint | null {
  const count = reading.prepared.length;
  let i = from;
  let lastPage = checkpoints.length > 0 ? checkpoints[checkpoints.length - 1]!.page : -1;
  while (i < count) {
    if (state.labels.length - 1 > lastPage) {
      const c = checkpointOf(state, i);
      checkpoints.push(c);
      lastPage = c.page;
      if (converged(c)) return c;
    }
    i = placeUnit(state, reading.sides, i);
  }
  finishPagination(state);
  return null;
}

function fullRun(
  elements: readonly PaginationElement[],
  pageSize: string,
  options: PaginationOptions,
  elementFormats: ElementFormats | undefined,
): ResumablePagination {
  const reading = elementReading(elements, options);
  const state = initialState(reading, pageSize, options, elementFormats, false);
  const settings = settingsKey(pageSize, options, elementFormats);
  const locks = locksKey(state);
  const checkpoints: Checkpoint[] = [];
  runFrom(state, reading, 0, checkpoints, () => false);
  return { result: resultOf(state), elements, reading, checkpoints, settings, locks };
}

function shiftRecords(
  record: Readonly<Record<number, number>>,
  from: number,
  shift: (index: number) => number,
  into: Record<number, number>,
): void {
  for (const [key, value] of Object.entries(record)) {
    if (Number(key) >= from) into[shift(Number(key))] = value;
  }
}

/**
 * Paginates `elements` as `paginateScript` does, reusing `previous` (a pagination of the same
 * document before an edit) where the edit leaves it unchanged.
 */
export function repaginateScript(
  previous: ResumablePagination | null,
  elements: readonly PaginationElement[],
  pageSize: string,
  options: PaginationOptions = {},
  elementFormats?: ElementFormats,
): ResumablePagination {
  if (!previous) return fullRun(elements, pageSize, options, elementFormats);
  const settings = settingsKey(pageSize, options, elementFormats);
  if (settings !== previous.settings) return fullRun(elements, pageSize, options, elementFormats);
  const edited = editedReading(previous.elements, previous.reading, elements, options);
  const { reading } = edited;
  const state = initialState(reading, pageSize, options, elementFormats, false);
  const locks = locksKey(state);
  if (locks !== previous.locks) return fullRun(elements, pageSize, options, elementFormats);

  // The edited stretch: elements [first, newEnd) now, [first, oldEnd) before. The elements outside
  // the stretch the reading read again are the earlier ones.
  const old = previous.reading;
  const n = old.prepared.length;
  const m = reading.prepared.length;
  let first = edited.from;
  while (first < n && first < m && sameElement(reading, first, old, first)) first += 1;
  if (first === n && first === m) return { ...previous, elements, reading };
  let tail = Math.min(m - edited.to, n - first, m - first);
  while (
    tail < n - first &&
    tail < m - first &&
    sameElement(reading, m - 1 - tail, old, n - 1 - tail)
  ) {
    tail += 1;
  }
  const oldEnd = n - tail;
  const newEnd = m - tail;
  const delta = m - n;

  // The last page checkpoint before the unit that holds the edit: the units before it read no
  // element from `first` on.
  let k = previous.checkpoints.length - 1;
  while (k >= 0 && previous.checkpoints[k]!.unit >= first) k -= 1;
  if (k < 0) return fullRun(elements, pageSize, options, elementFormats);
  const start = previous.checkpoints[k]!;
  const before = previous.result;
  restore(state, start, before);

  const shift = (index: number) => (index >= oldEnd ? index + delta : index);
  // An element of the edited stretch keeps its index only when the stretch kept its length.
  const map = (index: number) =>
    index < first || index >= oldEnd || delta === 0 ? shift(index) : -1;
  const checkpoints = previous.checkpoints.slice(0, k);
  let next = k;
  const met = runFrom(state, reading, start.unit, checkpoints, (c) => {
    if (c.unit < newEnd) return false;
    while (next < previous.checkpoints.length && previous.checkpoints[next]!.page < c.page)
      next += 1;
    const earlier = previous.checkpoints[next];
    return (
      earlier !== undefined && earlier.unit + delta === c.unit && sameCheckpoint(c, earlier, map)
    );
  });
  if (!met) return { result: resultOf(state), elements, reading, checkpoints, settings, locks };

  // From `met` on, the earlier pages as they were, element indexes moved by the edit.
  const earlier = previous.checkpoints[next]!;
  const breaksDelta = met.breaks - earlier.breaks;
  const dualsDelta = met.duals - earlier.duals;
  const moved = delta !== 0 || breaksDelta !== 0 || dualsDelta !== 0;
  for (let j = next + 1; j < previous.checkpoints.length; j += 1) {
    const c = previous.checkpoints[j]!;
    checkpoints.push(moved ? shiftCheckpoint(c, shift, breaksDelta, dualsDelta) : c);
  }
  const keptLabels = Math.max(0, state.labels.length - 2);
  state.labels = [...state.labels.slice(0, keptLabels), ...before.labels.slice(keptLabels)];
  const tailBreaks = before.breaks.slice(earlier.breaks);
  state.breaks.push(
    ...(delta === 0
      ? tailBreaks
      : tailBreaks.map((record): BreakRecord => ({
          ...record,
          elementIndex: shift(record.elementIndex),
          sceneElement: record.sceneElement === null ? null : shift(record.sceneElement),
        }))),
  );
  for (const dual of before.dualDialogues.slice(earlier.duals)) {
    state.dualDialogues.push(
      delta === 0
        ? dual
        : { ...dual, left: shift(dual.left), right: shift(dual.right), end: shift(dual.end) },
    );
  }
  for (let j = earlier.unit; j < n; j += 1)
    state.elementStarts[j + delta] = before.elementStarts[j]!;
  // A scene heading at the foot of the page where the runs met may still move on in the rest.
  if (met.heading && earlier.heading) {
    state.elementStarts[met.heading.element] = before.elementStarts[earlier.heading.element]!;
  }
  shiftRecords(before.imageRows, earlier.unit, shift, state.imageRows);
  shiftRecords(before.topSpace, earlier.unit, shift, state.topSpace);
  state.pending = null;
  finishPagination(state);
  const result = resultOf(state);
  result.lastPageRows = before.lastPageRows;
  return { result, elements, reading, checkpoints, settings, locks };
}
