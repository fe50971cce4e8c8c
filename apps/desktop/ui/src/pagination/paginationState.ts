/**
 * The working state of one run of `paginateScript` and the operations that move it forward:
 * opening pages, page locks, placing lines and the gaps between elements. The twin of the native
 * paginator's state; where the native side appends a generated line, this side keeps a break
 * record, and it keeps per-element results the editor needs.
 */

import { pageLabelRange, prefixedPageLabel, suffixedPageLabel } from "../model/pageLabels";
import type { ElementType } from "../model/elementTypes";
import { continuedCueText } from "../model/cues";
import { noLocks, type LineContext, type LineItem } from "./lineLayout";
import { continuedFootX } from "./pageGeometry";
import { wrapRange } from "./textMeasure";

/** Fewest lines of a broken element on either side of a page break. */
export const minLinesEachSide = 2;

/** A page after the first: how the page before it ends and how it begins. */
export interface BreakRecord {
  /** Number of the new page, from 2. */
  pageNumber: number;
  label: string;
  /** Rows used on the page that ends. */
  rowsUsed: number;
  /** The page that ends does so inside a speech, under "(MORE)". */
  more: boolean;
  /** The lines of the repeated cue at the top of the new page. */
  continuedCue: string[];
  /** "CONTINUED:" (with the count from the second on) when the scene runs on, else null. */
  sceneContinued: string | null;
  /** The heading of the scene that runs on, else null. */
  sceneElement: number | null;
  /** The first line of an element's text on the new page. */
  elementIndex: number;
  lineIndex: number;
  offset: number;
}

/** A dual-dialogue pair placed side by side. */
export interface DualRecord {
  left: number;
  right: number;
  end: number;
  leftRows: number;
  rightRows: number;
}

/** Kinds of line in a trace, named as in the native pagination dump. */
type TraceKind =
  "text" | "more" | "continued_cue" | "continued_foot" | "continued_head" | "picture";

/** A line of a trace: where the native paginator would put a line. */
export interface TraceLine {
  row: number;
  kind: TraceKind;
  element: number;
  line: number;
  text: string;
  x: number;
  width?: number;
  height?: number;
}

interface HeadingRecord {
  element: number;
  page: number;
  row: number;
  gap: number;
  firstOnPage: boolean;
  lines: LineItem[];
  lastPlacedBefore: LastPlaced | null;
}

interface LastPlaced {
  type: ElementType;
  continued: boolean;
}

/** What the current page holds: nothing, only a "CONTINUED:" head, or content. */
type PageFill = "blank" | "head" | "content";

/** The last line placed on the current page, for the rule that joins speech parts. */
interface LastOnPage {
  spoken: boolean;
  element: number;
  line: number;
}

export interface PaginationState extends LineContext {
  pageSize: string;
  rowsPerPage: number;
  usable: number;
  labels: string[];
  fill: PageFill;
  firstLockLabel: string;
  usedSnapshot: Set<string>;
  /** Labels put in use since the last locked page; with the snapshot, all labels in use. */
  usedRecent: string[];
  lastLockLabel: string | null;
  row: number;
  pendingSpaceAfter: number;
  inScene: boolean;
  sceneElement: number;
  sceneContinuations: number;
  lockCounter: number;
  lastWasLocked: boolean;
  splitSpeeches: boolean;
  splitScenes: boolean;
  wholeSentences: boolean;
  hasPageLocks: boolean;
  prevType: ElementType | null;
  breaks: BreakRecord[];
  pending: BreakRecord | null;
  pendingMore: boolean;
  elementStarts: { page: number; row: number }[];
  imageRows: Record<number, number>;
  topSpace: Record<number, number>;
  dualDialogues: DualRecord[];
  lastPlaced: LastPlaced | null;
  lastOnPage: LastOnPage | null;
  heading: HeadingRecord | null;
  /** One list of lines per page when tracing, else empty. */
  tracePages: TraceLine[][];
}

/** The current page holds something other than a "CONTINUED:" head. */
export function pageHasContent(state: PaginationState): boolean {
  return state.fill === "content";
}

/** A page break inside an element of `type` continues the open scene. */
export function continues(state: PaginationState, type: ElementType): boolean {
  return state.inScene && type !== "scene_heading" && type !== "new_act" && type !== "end_of_act";
}

function nextLabel(state: PaginationState): string {
  if (!state.hasPageLocks) return String(state.labels.length + 1);
  state.lockCounter += 1;
  const label =
    state.lastLockLabel !== null
      ? suffixedPageLabel(state.lastLockLabel, state.lockCounter, state.usedSnapshot)
      : prefixedPageLabel(state.firstLockLabel, state.lockCounter);
  state.usedRecent.push(label);
  return label;
}

function traceLine(state: PaginationState, line: TraceLine): void {
  if (state.trace) state.tracePages[state.tracePages.length - 1]!.push(line);
}

/** Rows below the last placed line that belong to it: its type's blank rows. */
export function trailingBlankRows(state: PaginationState): number {
  const last = state.lastPlaced;
  return last === null || last.continued ? 0 : state.layouts[last.type].blankRows;
}

/** Ends the current page and opens the next, keeping a break record for it. */
export function startNewPage(state: PaginationState, continuesScene: boolean): void {
  state.pendingSpaceAfter = 0;
  if (state.fill === "blank") {
    state.row = 0;
    return;
  }
  if (state.fill === "head") {
    state.row = 2;
    return;
  }
  const rowsUsed = state.row - (state.pendingMore ? 1 : 0) + trailingBlankRows(state);
  state.row = 0;
  const continued = continuesScene && state.splitScenes && state.inScene;
  if (continued) {
    traceLine(state, {
      row: state.rowsPerPage - 1,
      kind: "continued_foot",
      element: state.sceneElement,
      line: 0,
      text: "(CONTINUED)",
      x: continuedFootX(state.pageSize),
    });
  }
  const label = nextLabel(state);
  state.labels.push(label);
  // Every page is completed by the line that opens it; this one never stays open.
  if (state.pending) state.breaks.push(state.pending);
  state.pending = {
    pageNumber: state.labels.length,
    label,
    rowsUsed,
    more: state.pendingMore,
    continuedCue: [],
    sceneContinued: null,
    sceneElement: null,
    elementIndex: -1,
    lineIndex: 0,
    offset: 0,
  };
  state.pendingMore = false;
  state.fill = "blank";
  state.lastOnPage = null;
  state.lastWasLocked = false;
  if (state.trace) state.tracePages.push([]);
  if (continued) {
    state.sceneContinuations += 1;
    const head =
      state.sceneContinuations > 1 ? `CONTINUED: (${state.sceneContinuations})` : "CONTINUED:";
    state.pending.sceneContinued = head;
    state.pending.sceneElement = state.sceneElement;
    traceLine(state, {
      row: 0,
      kind: "continued_head",
      element: state.sceneElement,
      line: 0,
      text: head,
      x: 108,
    });
    state.fill = "head";
    state.row = 2;
  }
}

/** Honours the page locks whose `labels` fall on the next line to place. */
export function applyPageLocks(
  state: PaginationState,
  labels: readonly string[],
  continuesScene: boolean,
): void {
  const last = labels[labels.length - 1]!;
  const rest = labels.slice(0, -1);
  const labelList = state.labels;
  if (pageHasContent(state)) {
    if (rest.length > 0) {
      labelList[labelList.length - 1] = pageLabelRange(
        labelList[labelList.length - 1]!,
        rest.at(-1)!,
      );
    }
    startNewPage(state, continuesScene);
    // The page takes the lock's label, not the one made for it.
    state.usedRecent.pop();
    labelList[labelList.length - 1] = last;
  } else {
    if (state.lastWasLocked) rest.unshift(labelList[labelList.length - 1]!);
    if (rest.length === 0) {
      labelList[labelList.length - 1] = last;
    } else if (labelList.length >= 2) {
      labelList[labelList.length - 2] = pageLabelRange(
        labelList[labelList.length - 2]!,
        rest.at(-1)!,
      );
      labelList[labelList.length - 1] = last;
    } else {
      labelList[labelList.length - 1] = pageLabelRange(rest[0]!, last);
    }
    state.pendingSpaceAfter = 0;
  }
  state.lastWasLocked = true;
  state.lastLockLabel = labelList[labelList.length - 1]!;
  state.lockCounter = 0;
  for (const label of state.usedRecent) state.usedSnapshot.add(label);
  state.usedRecent = [];
}

/** Places `item` at the current row and moves one row down. */
export function placeLine(state: PaginationState, item: LineItem): void {
  const page = state.labels.length - 1;
  if (item.kind === "content") {
    if (item.type === "scene_heading") {
      if (item.line === 0) {
        state.inScene = true;
        state.sceneElement = item.element;
        state.sceneContinuations = 0;
        state.heading = {
          element: item.element,
          page,
          row: state.row,
          gap: item.gap,
          firstOnPage: state.fill !== "content",
          lines: [item],
          lastPlacedBefore: state.lastPlaced,
        };
      } else if (state.heading?.element === item.element) {
        state.heading.lines.push(item);
      }
    } else if (item.type === "new_act" || item.type === "end_of_act") {
      state.inScene = false;
    }
    if (item.line === 0) state.elementStarts[item.element] = { page, row: state.row };
  }
  const pending = state.pending;
  if (pending) {
    if (item.kind === "continued") {
      pending.continuedCue.push(item.text ?? "");
    } else {
      pending.elementIndex = item.element;
      pending.lineIndex = item.line;
      pending.offset = item.offset;
      state.breaks.push(pending);
      state.pending = null;
    }
  }
  traceLine(state, {
    row: state.row,
    kind: item.kind === "content" ? "text" : "continued_cue",
    element: item.element,
    line: item.line,
    text: item.text ?? "",
    x: item.x ?? 0,
  });
  state.lastPlaced = { type: item.type, continued: item.kind === "continued" };
  state.lastOnPage = {
    spoken: item.kind === "content" && (item.type === "dialogue" || item.type === "lyrics"),
    element: item.element,
    line: item.line,
  };
  state.fill = "content";
  state.row += 1;
}

/** Reserves the row of "(MORE)" under the speech line last placed. */
export function placeMore(state: PaginationState, element: number, line: number): void {
  traceLine(state, {
    row: state.row,
    kind: "more",
    element,
    line,
    text: "(MORE)",
    x: state.layouts.character.indent,
  });
  state.pendingMore = true;
  state.lastOnPage = { spoken: false, element, line };
  state.row += 1;
}

/**
 * Takes the open scene's heading off the foot of the page and places it again at the head of a
 * new one. Only without page locks, and only when something else stays on the page.
 */
export function moveSceneHeading(state: PaginationState): boolean {
  const heading = state.heading;
  if (
    state.hasPageLocks ||
    heading === null ||
    heading.firstOnPage ||
    heading.page !== state.labels.length - 1 ||
    !state.inScene ||
    state.sceneElement !== heading.element
  ) {
    return false;
  }
  state.row = heading.row - heading.gap;
  state.lastPlaced = heading.lastPlacedBefore;
  if (state.trace) state.tracePages[state.tracePages.length - 1]!.length -= heading.lines.length;
  startNewPage(state, false);
  heading.lines.forEach((item, j) => {
    if (j > 0) state.row += item.gap;
    placeLine(state, item);
  });
  return true;
}

// A parenthetical after dialogue or lyrics, and lyrics after lyrics, sit closer than their
// formats' spacing.
function joinsTightly(previous: ElementType, type: ElementType): boolean {
  return (
    (type === "parenthetical" && (previous === "dialogue" || previous === "lyrics")) ||
    (type === "lyrics" && previous === "lyrics")
  );
}

/** Blank rows between two elements of one speech or dual side. */
export function gapBetween(
  state: PaginationState,
  previous: ElementType,
  type: ElementType,
): number {
  const blank = state.layouts[previous].blankRows;
  if (joinsTightly(previous, type)) return blank;
  return blank + Math.max(state.layouts[previous].spaceAfter, state.layouts[type].spaceBefore);
}

/** Blank rows before an element of `type` after the previous element. */
export function gapBefore(state: PaginationState, type: ElementType): number {
  const before = state.layouts[type].spaceBefore;
  if (state.prevType === null) return Math.max(state.pendingSpaceAfter, before);
  const blank = state.layouts[state.prevType].blankRows;
  if (joinsTightly(state.prevType, type)) return blank;
  return blank + Math.max(state.pendingSpaceAfter, before);
}

/** The type's format opens a new page here. */
export function forcesNewPage(state: PaginationState, type: ElementType): boolean {
  return state.layouts[type].startsNewPage && pageHasContent(state) && state.prevType !== "new_act";
}

/** The lines of the repeated cue "NAME (CONT'D)" of the speech whose cue is element `start`. */
export function continuedCueLines(state: PaginationState, start: number): LineItem[] {
  const layout = state.layouts.character;
  const text = continuedCueText(state.elements[start]!.display);
  const lines: LineItem[] = [];
  wrapRange(text, 0, text.length, layout.columns + 1, true, (_offset, lineText) => {
    lines.push({
      element: start,
      line: lines.length,
      offset: 0,
      type: "character",
      kind: "continued",
      text: lineText,
      gap: 0,
      locks: [],
      sentenceStart: false,
      innerSentences: [],
      x: layout.indent,
    });
  });
  return lines;
}

/** The page-lock labels of `item`, taken off it. */
export function takeLocks(item: LineItem): readonly string[] {
  const labels = item.locks;
  item.locks = noLocks;
  return labels;
}

/** Records the end of an element of `type`. */
export function finishElement(state: PaginationState, type: ElementType): void {
  state.prevType = type;
  state.pendingSpaceAfter = state.layouts[type].spaceAfter;
}
