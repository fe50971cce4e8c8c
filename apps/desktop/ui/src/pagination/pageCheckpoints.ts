/**
 * Page checkpoints: the paginator's state before the first element placed from each page, so
 * that a later run can resume there instead of at the first page, and can tell when its state
 * has become the earlier run's again.
 */

import type { BreakRecord, DualRecord, PaginationState } from "./paginationState";

/** The paginator's state before the element (or speech, or dual pair) at `unit`. */
export interface Checkpoint {
  /** Index of the current page. */
  page: number;
  unit: number;
  breaks: number;
  duals: number;
  /** The last two page labels: page locks may still relabel them. */
  lastLabels: string[];
  fill: PaginationState["fill"];
  row: number;
  pendingSpaceAfter: number;
  inScene: boolean;
  sceneElement: number;
  sceneContinuations: number;
  lockCounter: number;
  lastWasLocked: boolean;
  lastLockLabel: string | null;
  usedRecent: string[];
  usedSnapshot: Set<string>;
  prevType: PaginationState["prevType"];
  pending: BreakRecord | null;
  pendingMore: boolean;
  lastPlaced: PaginationState["lastPlaced"];
  lastOnPage: PaginationState["lastOnPage"];
  heading: PaginationState["heading"];
}

function copyRecord(record: BreakRecord | null): BreakRecord | null {
  return record && { ...record, continuedCue: [...record.continuedCue] };
}

/** The checkpoint of `state` before the unit at element `unit`. */
export function checkpointOf(state: PaginationState, unit: number): Checkpoint {
  return {
    page: state.labels.length - 1,
    unit,
    breaks: state.breaks.length,
    duals: state.dualDialogues.length,
    lastLabels: state.labels.slice(-2),
    fill: state.fill,
    row: state.row,
    pendingSpaceAfter: state.pendingSpaceAfter,
    inScene: state.inScene,
    sceneElement: state.sceneElement,
    sceneContinuations: state.sceneContinuations,
    lockCounter: state.lockCounter,
    lastWasLocked: state.lastWasLocked,
    lastLockLabel: state.lastLockLabel,
    usedRecent: [...state.usedRecent],
    usedSnapshot: new Set(state.usedSnapshot),
    prevType: state.prevType,
    pending: copyRecord(state.pending),
    pendingMore: state.pendingMore,
    lastPlaced: state.lastPlaced,
    lastOnPage: state.lastOnPage,
    heading: state.heading,
  };
}

/** What the run before a checkpoint produced, for `restore`. */
interface EarlierPages {
  labels: readonly string[];
  breaks: readonly BreakRecord[];
  dualDialogues: readonly DualRecord[];
  elementStarts: readonly { page: number; row: number }[];
  imageRows: Readonly<Record<number, number>>;
  topSpace: Readonly<Record<number, number>>;
}

function entriesBelow(record: Readonly<Record<number, number>>, end: number) {
  const kept: Record<number, number> = {};
  for (const [key, value] of Object.entries(record))
    if (Number(key) < end) kept[Number(key)] = value;
  return kept;
}

/** Puts `state` (fresh, for the same elements up to the checkpoint) where `c` was taken. */
export function restore(state: PaginationState, c: Checkpoint, earlier: EarlierPages): void {
  state.labels = [...earlier.labels.slice(0, c.page + 1 - c.lastLabels.length), ...c.lastLabels];
  state.breaks = earlier.breaks.slice(0, c.breaks);
  state.dualDialogues = earlier.dualDialogues.slice(0, c.duals);
  for (let i = 0; i < c.unit; i += 1) state.elementStarts[i] = earlier.elementStarts[i]!;
  state.imageRows = entriesBelow(earlier.imageRows, c.unit);
  state.topSpace = entriesBelow(earlier.topSpace, c.unit);
  state.fill = c.fill;
  state.row = c.row;
  state.pendingSpaceAfter = c.pendingSpaceAfter;
  state.inScene = c.inScene;
  state.sceneElement = c.sceneElement;
  state.sceneContinuations = c.sceneContinuations;
  state.lockCounter = c.lockCounter;
  state.lastWasLocked = c.lastWasLocked;
  state.lastLockLabel = c.lastLockLabel;
  state.usedRecent = [...c.usedRecent];
  state.usedSnapshot = new Set(c.usedSnapshot);
  state.prevType = c.prevType;
  state.pending = copyRecord(c.pending);
  state.pendingMore = c.pendingMore;
  state.lastPlaced = c.lastPlaced;
  state.lastOnPage = c.lastOnPage;
  state.heading = c.heading;
}

const sameList = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((value, i) => value === b[i]);

function samePlaced(a: Checkpoint["lastPlaced"], b: Checkpoint["lastPlaced"]): boolean {
  return a === b || (a !== null && b !== null && a.type === b.type && a.continued === b.continued);
}

/**
 * Whether `now` is the state `before` was in, its element indexes moved by `map` (an earlier
 * index to the current one, -1 where an element has none): from here on both runs place the
 * same elements alike.
 */
export function sameCheckpoint(
  now: Checkpoint,
  before: Checkpoint,
  map: (index: number) => number,
): boolean {
  if (
    now.page !== before.page ||
    now.fill !== before.fill ||
    now.row !== before.row ||
    now.pendingSpaceAfter !== before.pendingSpaceAfter ||
    now.inScene !== before.inScene ||
    now.sceneElement !== map(before.sceneElement) ||
    now.sceneContinuations !== before.sceneContinuations ||
    now.lockCounter !== before.lockCounter ||
    now.lastWasLocked !== before.lastWasLocked ||
    now.lastLockLabel !== before.lastLockLabel ||
    now.prevType !== before.prevType ||
    now.pendingMore !== before.pendingMore ||
    !sameList(now.lastLabels, before.lastLabels) ||
    !sameList(now.usedRecent, before.usedRecent) ||
    now.usedSnapshot.size !== before.usedSnapshot.size ||
    ![...now.usedSnapshot].every((label) => before.usedSnapshot.has(label)) ||
    !samePlaced(now.lastPlaced, before.lastPlaced)
  ) {
    return false;
  }
  const [p, q] = [now.pending, before.pending];
  if ((p === null) !== (q === null)) return false;
  if (
    p &&
    q &&
    (p.pageNumber !== q.pageNumber ||
      p.label !== q.label ||
      p.rowsUsed !== q.rowsUsed ||
      p.more !== q.more ||
      !sameList(p.continuedCue, q.continuedCue) ||
      p.sceneContinued !== q.sceneContinued ||
      p.sceneElement !== (q.sceneElement === null ? null : map(q.sceneElement)))
  ) {
    return false;
  }
  const [l, m] = [now.lastOnPage, before.lastOnPage];
  if ((l === null) !== (m === null)) return false;
  if (l && m && (l.spoken !== m.spoken || l.line !== m.line || l.element !== map(m.element))) {
    return false;
  }
  const [h, k] = [now.heading, before.heading];
  if ((h === null) !== (k === null)) return false;
  if (!h || !k) return true;
  return (
    h.element === map(k.element) &&
    h.page === k.page &&
    h.row === k.row &&
    h.gap === k.gap &&
    h.firstOnPage === k.firstOnPage &&
    samePlaced(h.lastPlacedBefore, k.lastPlacedBefore) &&
    h.lines.length === k.lines.length &&
    h.lines.every((line, j) => {
      const other = k.lines[j]!;
      return (
        line.element === map(other.element) &&
        line.line === other.line &&
        line.offset === other.offset &&
        line.gap === other.gap &&
        line.type === other.type &&
        line.kind === other.kind
      );
    })
  );
}

/** `c` with its element indexes moved by `shift` and its counts by the deltas given. */
export function shiftCheckpoint(
  c: Checkpoint,
  shift: (index: number) => number,
  breaksDelta: number,
  dualsDelta: number,
): Checkpoint {
  const heading = c.heading && {
    ...c.heading,
    element: shift(c.heading.element),
    lines: c.heading.lines.map((line) => ({ ...line, element: shift(line.element) })),
  };
  return {
    ...c,
    unit: shift(c.unit),
    breaks: c.breaks + breaksDelta,
    duals: c.duals + dualsDelta,
    sceneElement: shift(c.sceneElement),
    pending: c.pending && {
      ...c.pending,
      sceneElement: c.pending.sceneElement === null ? null : shift(c.pending.sceneElement),
    },
    lastOnPage: c.lastOnPage && { ...c.lastOnPage, element: shift(c.lastOnPage.element) },
    heading,
  };
}
