/**
 * `paginateScript`: the user interface's paginator. It runs the native paginator's algorithm step
 * for step (preparation, each element's own page break, dual pairs, speeches, pictures, ordinary
 * elements with whole-sentence breaks and moving scene headings, page locks) so that the editor's
 * page breaks fall where the PDF's do, and returns break records and per-element facts instead of
 * positioned lines.
 */

import {
  pairDualDialogue,
  returningSpeakerFlags,
  speechBlockEnd,
  type DualSide,
} from "../model/cues";
import type { ElementFormats } from "../model/elementFormats";
import { prefixedPageLabel } from "../model/pageLabels";
import {
  appendElementLines,
  elementLines,
  prepareElements,
  type LineItem,
  type PaginationElement,
  type PreparedElement,
} from "./lineLayout";
import {
  elementLayouts,
  grantedPictureRows,
  keepWithRows,
  pictureBox,
  rowsPerPage,
  showsPicture,
  usableRows,
  wantedPictureRows,
} from "./pageGeometry";
import {
  applyPageLocks,
  continuedCueLines,
  continues,
  finishElement,
  forcesNewPage,
  gapBefore,
  gapBetween,
  minLinesEachSide,
  moveSceneHeading,
  pageHasContent,
  placeLine,
  placeMore,
  startNewPage,
  takeLocks,
  trailingBlankRows,
  type BreakRecord,
  type DualRecord,
  type PaginationState,
  type TraceLine,
} from "./paginationState";
import { placeDualPair } from "./dualPair";
import { placeSpeech } from "./splitSpeech";

/** The document settings pagination reads; absent ones take their defaults. */
export interface PaginationOptions {
  returning_speaker?: boolean;
  split_speeches?: boolean;
  split_scenes?: boolean;
  whole_sentences?: boolean;
  margins?: { top?: number; bottom?: number; header?: number; footer?: number };
}

/** The result of `paginateScript`. */
export interface PaginationResult {
  pageCount: number;
  /** Rows per page, not reduced by the rows kept for CONTINUED lines. */
  rowsPerPage: number;
  /** One record per page after the first. */
  breaks: BreakRecord[];
  /** Rows used on the last page. */
  lastPageRows: number;
  /** Page index (from 0) and row of each element's first line (a picture's top). */
  elementStarts: { page: number; row: number }[];
  returningSpeakers: readonly boolean[];
  dualDialogues: DualRecord[];
  /** One label per page. */
  labels: string[];
  /** Element index → rows granted to its picture. */
  imageRows: Record<number, number>;
  /** Element index → blank rows kept above an element that opens a page. */
  topSpace: Record<number, number>;
}

/** `paginateScript`'s result with the lines each page would print, for comparing with native. */
interface TracedPagination extends PaginationResult {
  pages: TraceLine[][];
}

function placeLines(state: PaginationState, lines: LineItem[], from: number, to: number): void {
  for (let j = from; j < to; j += 1) {
    if (j > from) state.row += lines[j]!.gap;
    placeLine(state, lines[j]!);
  }
}

function placeOrdinary(state: PaginationState, index: number): void {
  const type = state.elements[index]!.type;
  const layout = state.layouts[type];
  if (forcesNewPage(state, type)) startNewPage(state, continues(state, type));
  let lines = elementLines(state, index, 0, null, 0, 0, null);
  const labels = takeLocks(lines[0]!);
  if (labels.length > 0) applyPageLocks(state, labels, continues(state, type));
  const atTop = !pageHasContent(state);
  const gap = atTop ? (layout.startsNewPage ? layout.spaceBefore : 0) : gapBefore(state, type);
  lines[0]!.gap = gap;
  if (state.row + gap + 1 + keepWithRows(type) > state.usable) {
    startNewPage(state, continues(state, type));
  } else {
    state.row += gap;
    if (atTop && gap > 0) state.topSpace[index] = gap;
  }

  const sentenceMode = state.wholeSentences && type === "action";
  let mayMoveWhole = pageHasContent(state) && state.prevType !== "scene_heading";
  let d = 0;
  let lastCut = 0;
  while (d < lines.length) {
    if (d > 0 && lines[d]!.locks.length > 0) {
      applyPageLocks(state, takeLocks(lines[d]!), state.inScene);
      lastCut = d;
    }
    let segmentEnd = d + 1;
    while (segmentEnd < lines.length && lines[segmentEnd]!.locks.length === 0) segmentEnd += 1;
    if (state.row >= state.usable) {
      startNewPage(state, state.inScene);
      lastCut = d;
      mayMoveWhole = false;
      continue;
    }
    // How many lines from d fit below the current row (line d always counts).
    const room = state.usable - state.row;
    let used = 1;
    let fit = 1;
    while (d + fit < segmentEnd && used + lines[d + fit]!.gap + 1 <= room) {
      used += lines[d + fit]!.gap + 1;
      fit += 1;
    }
    if (d + fit >= segmentEnd) {
      placeLines(state, lines, d, segmentEnd);
      d = segmentEnd;
      continue;
    }

    const a = d + fit;
    const acceptable =
      !sentenceMode || (lines[a]!.sentenceStart && a - lastCut >= minLinesEachSide);
    let broke = false;
    if (!acceptable) {
      // The lowest sentence start above the first line that does not fit.
      for (let e = a - 1; e >= lastCut; e -= 1) {
        const line = lines[e]!;
        const inside = line.innerSentences.length > 0;
        if (!inside && !(e > lastCut && line.sentenceStart)) continue;
        if (e - lastCut + (inside ? 1 : 0) < minLinesEachSide) break;
        placeLines(state, lines, d, e);
        if (!inside) {
          startNewPage(state, state.inScene);
          d = e;
        } else {
          const cut = line.innerSentences[line.innerSentences.length - 1]!;
          const part = elementLines(state, index, line.offset, cut, line.line, line.gap, null)[0]!;
          if (e > d) state.row += part.gap;
          placeLine(state, part);
          startNewPage(state, state.inScene);
          lines = lines.slice(0, e + 1);
          appendElementLines(state, index, cut, null, line.line + 1, 0, null, lines);
          d = e + 1;
        }
        broke = true;
        break;
      }
    }
    if (!broke) {
      if (!acceptable && d === 0 && mayMoveWhole) {
        startNewPage(state, continues(state, type));
      } else if (
        !acceptable &&
        d === 0 &&
        state.prevType === "scene_heading" &&
        moveSceneHeading(state)
      ) {
        state.row += gap;
      } else {
        placeLines(state, lines, d, a);
        startNewPage(state, state.inScene);
        d = a;
      }
    }
    lastCut = d;
    mayMoveWhole = false;
  }
  finishElement(state, type);
}

// A picture takes whole rows and its text the rows below; text that would run past the last
// usable row goes on to the next page.
function placePicture(state: PaginationState, index: number): void {
  const element = state.elements[index]!;
  const type = element.type;
  if (forcesNewPage(state, type)) startNewPage(state, continues(state, type));
  const lines = elementLines(state, index, 0, null, 0, 0, null);
  const labels = lines.flatMap((line) => takeLocks(line));
  if (labels.length > 0) applyPageLocks(state, labels, continues(state, type));
  const wanted = wantedPictureRows(element.image?.height);
  let granted = grantedPictureRows(wanted, state.usable, lines.length);
  const gap = pageHasContent(state) ? gapBefore(state, type) : 0;
  if (state.row + gap + granted + lines.length > state.usable) {
    startNewPage(state, continues(state, type));
    // A page opened under a "CONTINUED:" head has two rows fewer.
    if (state.row + granted + lines.length > state.usable && granted > 1) {
      granted = grantedPictureRows(wanted, state.usable - state.row, lines.length);
    }
  } else {
    state.row += gap;
  }
  const page = state.labels.length - 1;
  state.elementStarts[index] = { page, row: state.row };
  state.imageRows[index] = granted;
  if (state.pending) {
    state.pending.elementIndex = index;
    state.pending.lineIndex = 0;
    state.pending.offset = 0;
    state.breaks.push(state.pending);
    state.pending = null;
  }
  if (state.trace) {
    const box = pictureBox(state.layouts[type], element.image ?? {}, granted);
    state.tracePages[page]!.push({
      row: state.row,
      kind: "picture",
      element: index,
      line: 0,
      text: "",
      x: box.x,
      width: box.width,
      height: box.height,
    });
  }
  state.fill = "content";
  state.lastOnPage = { spoken: false, element: index, line: 0 };
  state.row += granted;
  for (const line of lines) {
    if (state.row >= state.usable) startNewPage(state, state.inScene);
    placeLine(state, line);
  }
  finishElement(state, type);
}

// A speech: its lines, split into parts where locked pages begin, each placed by `placeSpeech`.
function placeSpeechBlock(state: PaginationState, start: number, end: number): void {
  const items: LineItem[] = [];
  for (let k = start; k < end; k += 1) {
    const gap =
      k > start ? gapBetween(state, state.elements[k - 1]!.type, state.elements[k]!.type) : 0;
    appendElementLines(state, k, 0, null, 0, gap, null, items);
  }
  const labels = takeLocks(items[0]!);
  if (labels.length > 0) applyPageLocks(state, labels, state.inScene);
  items[0]!.gap = gapBefore(state, "character");

  let partStart = 0;
  while (partStart < items.length) {
    let partEnd = partStart + 1;
    while (partEnd < items.length && items[partEnd]!.locks.length === 0) partEnd += 1;
    const part = items.slice(partStart, partEnd);
    if (partStart === 0) {
      placeSpeech(state, part, start);
    } else {
      const partLabels = takeLocks(part[0]!);
      part[0]!.gap = 0;
      const last = state.lastOnPage;
      if (last?.spoken === true && state.splitSpeeches && pageHasContent(state)) {
        placeMore(state, last.element, last.line);
        applyPageLocks(state, partLabels, state.inScene);
        placeSpeech(state, [...continuedCueLines(state, start), ...part], start);
      } else {
        applyPageLocks(state, partLabels, state.inScene);
        placeSpeech(state, part, start);
      }
    }
    partStart = partEnd;
  }
  finishElement(state, state.elements[end - 1]!.type);
}

/** What the paginator reads of the elements besides their layout: prepared texts, flags, sides. */
export interface ElementReading {
  prepared: readonly PreparedElement[];
  returning: readonly boolean[];
  sides: readonly DualSide[];
  /** The page locks of the prepared elements, read once per reading. */
  locks: ReadingLocks;
}

/** The first element holding page locks and every lock's label, in script order. */
interface ReadingLocks {
  first: PreparedElement | undefined;
  labels: readonly string[];
}

/** The paginator's reading of `elements` under `options`. */
export function elementReading(
  elements: readonly PaginationElement[],
  options: PaginationOptions,
): ElementReading {
  const prepared = prepareElements(elements);
  const returning =
    options.returning_speaker === false
      ? prepared.map(() => false)
      : returningSpeakerFlags(prepared.map((e) => ({ type: e.type, text: e.display })));
  const sides = pairDualDialogue(prepared.map((e) => ({ type: e.type, dual_dialogue: e.dual })));
  return { prepared, returning, sides, locks: readingLocks(prepared) };
}

/** The locks of `prepared`, walked by index: iterators over thousands of lock-less elements cost. */
function readingLocks(prepared: readonly PreparedElement[]): ReadingLocks {
  let first: PreparedElement | undefined;
  const labels: string[] = [];
  for (let i = 0; i < prepared.length; i += 1) {
    const locks = prepared[i]!.locks;
    if (locks.length === 0) continue;
    first ??= prepared[i];
    for (let k = 0; k < locks.length; k += 1) labels.push(locks[k]!.label);
  }
  return { first, labels };
}

// Starts are replaced, never changed, so the elements not yet placed share one.
const unplaced = { page: 0, row: 0 };

/** The state before the first element. */
export function initialState(
  input: ElementReading,
  pageSize: string,
  options: PaginationOptions,
  elementFormats: ElementFormats | undefined,
  trace: boolean,
): PaginationState {
  const { prepared, returning, locks } = input;
  const rows = rowsPerPage(pageSize, options.margins?.top ?? 1, options.margins?.bottom ?? 1);
  const splitScenes = options.split_scenes === true;
  const firstLocked = locks.first;
  let firstLockLabel = "";
  if (firstLocked) {
    // The lock with the smallest offset, the earliest of equal ones.
    firstLockLabel = firstLocked.locks.reduce((a, b) => (b.offset < a.offset ? b : a)).label;
  }
  return {
    elements: prepared,
    layouts: elementLayouts(pageSize, elementFormats),
    returning,
    trace,
    pageSize: pageSize === "a4" ? "a4" : "letter",
    rowsPerPage: rows,
    usable: usableRows(rows, splitScenes),
    labels: [firstLocked ? prefixedPageLabel(firstLockLabel, 1) : "1"],
    fill: "blank",
    firstLockLabel,
    usedSnapshot: new Set(),
    usedRecent: [...locks.labels],
    lastLockLabel: null,
    row: 0,
    pendingSpaceAfter: 0,
    inScene: false,
    sceneElement: 0,
    sceneContinuations: 0,
    lockCounter: 1,
    lastWasLocked: false,
    splitSpeeches: options.split_speeches !== false,
    splitScenes,
    wholeSentences: options.whole_sentences !== false,
    hasPageLocks: firstLocked !== undefined,
    prevType: null,
    breaks: [],
    pending: null,
    pendingMore: false,
    elementStarts: new Array<{ page: number; row: number }>(prepared.length).fill(unplaced),
    imageRows: {},
    topSpace: {},
    dualDialogues: [],
    lastPlaced: null,
    lastOnPage: null,
    heading: null,
    tracePages: trace ? [[]] : [],
  };
}

/**
 * Places what starts at element `i`: a dual pair, a speech, a picture or an ordinary element.
 * Returns the index after it.
 */
export function placeUnit(state: PaginationState, sides: readonly DualSide[], i: number): number {
  const prepared = state.elements;
  const element = prepared[i]!;
  if (element.startsNewPage && pageHasContent(state)) {
    startNewPage(state, continues(state, element.type));
  }
  if (sides[i] === "left") {
    const right = speechBlockEnd(prepared, i) ?? i + 1;
    const end = speechBlockEnd(prepared, right) ?? right + 1;
    if (placeDualPair(state, i, right, end)) return end;
  }
  if (element.type === "character") {
    const end = speechBlockEnd(prepared, i);
    if (end !== null) {
      placeSpeechBlock(state, i, end);
      return end;
    }
  }
  if (element.image && showsPicture(element.type)) placePicture(state, i);
  else placeOrdinary(state, i);
  return i + 1;
}

/** Closes the last page and gives every record its page's final label. */
export function finishPagination(state: PaginationState): void {
  if (state.pending) state.breaks.push(state.pending);
  state.pending = null;
  // Page locks may relabel a page after its record was made.
  state.breaks.forEach((record, k) => {
    const label = state.labels[record.pageNumber - 1]!;
    if (record.label !== label) state.breaks[k] = { ...record, label };
  });
}

function run(
  elements: readonly PaginationElement[],
  pageSize: string,
  options: PaginationOptions,
  elementFormats: ElementFormats | undefined,
  trace: boolean,
): PaginationState {
  const input = elementReading(elements, options);
  const state = initialState(input, pageSize, options, elementFormats, trace);
  let i = 0;
  while (i < input.prepared.length) i = placeUnit(state, input.sides, i);
  finishPagination(state);
  return state;
}

/** The result of a finished run. */
export function resultOf(state: PaginationState): PaginationResult {
  return {
    pageCount: state.labels.length,
    rowsPerPage: state.rowsPerPage,
    breaks: state.breaks,
    lastPageRows: state.row + trailingBlankRows(state),
    elementStarts: state.elementStarts,
    returningSpeakers: state.returning,
    dualDialogues: state.dualDialogues,
    labels: state.labels,
    imageRows: state.imageRows,
    topSpace: state.topSpace,
  };
}

/**
 * Paginates `elements` on `pageSize` ("a4", anything else Letter) with the document's
 * continuation, whole-sentence and margin `options` and its element format overrides.
 */
export function paginateScript(
  elements: readonly PaginationElement[],
  pageSize: string,
  options: PaginationOptions = {},
  elementFormats?: ElementFormats,
): PaginationResult {
  return resultOf(run(elements, pageSize, options, elementFormats, false));
}

/** `paginateScript` with the lines of every page as the native paginator places them. */
export function paginateScriptTraced(
  elements: readonly PaginationElement[],
  pageSize: string,
  options: PaginationOptions = {},
  elementFormats?: ElementFormats,
): TracedPagination {
  const state = run(elements, pageSize, options, elementFormats, true);
  return { ...resultOf(state), pages: state.tracePages };
}
