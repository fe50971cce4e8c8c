/**
 * Element line layout of the user interface's pagination, the twin of the native
 * `element_lines`: an element, or a stretch of it, turned into line items.
 *
 * Differences from the native side, and no others: positions count UTF-16 units of the laid-out
 * text (page-lock offsets are converted from code points before); an upper-case format upper-cases
 * only when that keeps the text's length (a sharp s keeps the element as typed); a cue's name is
 * taken as typed, untrimmed; and line items carry offsets instead of text, styles and x. When the
 * caller asks for a trace, items carry their text and x as well, for comparing with the native
 * pages line by line.
 *
 * The stages of `appendElementLines` are the native ones, named alike: `columnFor`,
 * `layOutCharacters`, `findLockBreaks`, `wrapSegments` (each line made by `appendWrappedLine`),
 * `markSentenceStarts` and `attachPageLocks`. The native stages that give lines their text,
 * styles, highlights and revision passes have no twin here.
 */

import { continuedCueText, cueWithExtensions } from "../model/cues";
import { isElementType, type ElementType } from "../model/elementTypes";
import {
  charWidthPt,
  dualMeasure,
  type DualColumn,
  type ElementLayout,
  type ElementLayouts,
} from "./pageGeometry";
import { isSentenceStart, wrapRange } from "./textMeasure";

/** A page lock with its offset in UTF-16 units of the element's display text. */
interface UnitPageLock {
  label: string;
  offset: number;
}

/** An element as the pagination reads it. */
export interface PreparedElement {
  type: ElementType;
  /** The display text: for a cue its name followed by its extensions. */
  display: string;
  dual: boolean;
  locks: readonly UnitPageLock[];
  startsNewPage: boolean;
  image: { id?: string; width?: number; height?: number } | null;
}

/** An element as the paginator reads it; the document's elements serve as they are. */
export interface PaginationElement {
  type: ElementType;
  /** For a cue the name, or the name with its extensions when `character_extensions` is absent. */
  text: string;
  character_extensions?: readonly string[];
  dual_dialogue?: boolean;
  /** Offsets count code points of the element's display text. */
  page_locks?: readonly { label: string; offset?: number }[];
  starts_new_page?: boolean;
  /** Only `height` decides rows; `width` and `id` serve traces. */
  image?: { id?: string; width?: number; height: number } | null;
}

/** One laid-out line. */
export interface LineItem {
  element: number;
  line: number;
  /** Where the line starts in the laid-out text. */
  offset: number;
  type: ElementType;
  /** "content" for the element's text, "continued" for a line of the repeated cue. */
  kind: "content" | "continued";
  /** Only on "continued" lines, and on every line of a trace. */
  text?: string;
  /** Blank rows before the line. */
  gap: number;
  /** Labels of the page locks that fall on the line. */
  locks: readonly string[];
  sentenceStart: boolean;
  innerSentences: readonly number[];
  /** Left edge in points; only in a trace. */
  x?: number;
}

/** What the layout reads from the pagination. */
export interface LineContext {
  elements: readonly PreparedElement[];
  layouts: ElementLayouts;
  returning: readonly boolean[];
  /** Items carry their text and x. */
  trace: boolean;
}

/** Shared empty lists, never changed: most lines have no locks and no inner sentence starts. */
export const noLocks: readonly string[] = Object.freeze([]);
const noSentences: readonly number[] = Object.freeze([]);

/** A cue's display text is its name with its extensions; other elements show their text. */
export function displayTextOf(element: {
  type: ElementType;
  text: string;
  character_extensions?: readonly string[];
}): string {
  if (element.type !== "character") return element.text;
  return cueWithExtensions(element.text, element.character_extensions ?? []);
}

/**
 * The laid-out text of element `index`: upper-cased when kept at its length, CONT'D added. The
 * twin of the native `lay_out_characters`.
 */
function layOutCharacters(context: LineContext, index: number): string {
  const element = context.elements[index]!;
  if (element.type === "character" && context.returning[index] === true) {
    return continuedCueText(element.display);
  }
  if (!context.layouts[element.type].uppercase) return element.display;
  const upper = element.display.toUpperCase();
  return upper.length === element.display.length ? upper : element.display;
}

/** The width, alignment and left edge an element is set in. */
interface ElementColumn {
  columns: number;
  alignment: string;
  leftX: number;
}

/** The type's column, or for one side of a dual-dialogue pair that side's, left-aligned. */
function columnFor(
  layout: ElementLayout,
  type: ElementType,
  side: DualColumn | null,
): ElementColumn {
  if (side === null)
    return { columns: layout.columns, alignment: layout.alignment, leftX: layout.indent };
  const measure = dualMeasure(type, side);
  return { columns: measure.columns, alignment: "left", leftX: measure.x };
}

/**
 * The offsets strictly inside [from, stop) where a locked page begins, ascending and once each:
 * each begins a segment wrapped by itself, so a locked page always starts on a new line.
 */
function findLockBreaks(element: PreparedElement, from: number, stop: number): number[] {
  if (element.locks.length === 0) return [];
  const offsets = element.locks.map((lock) => lock.offset);
  return [...new Set(offsets.filter((offset) => offset > from && offset < stop))].sort(
    (a, b) => a - b,
  );
}

/** Everything a wrapped line is made from, fixed for the whole element. */
interface LineSource {
  index: number;
  type: ElementType;
  layout: ElementLayout;
  column: ElementColumn;
  trace: boolean;
  /** Where the element's lines begin in the output list. */
  first: number;
  firstLine: number;
  firstGap: number;
}

function codePointCount(text: string): number {
  let count = 0;
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    if (unit < 0xd800 || unit > 0xdbff || i + 1 >= text.length) count += 1;
  }
  return count;
}

function lineX(layout: ElementLayout, column: ElementColumn, text: string): number {
  const count = codePointCount(text);
  if (column.alignment === "right") return layout.rightX - charWidthPt * count;
  if (column.alignment === "center")
    return layout.indent + (charWidthPt / 2) * Math.max(0, column.columns - count);
  return column.leftX;
}

/** One wrapped line of the element, starting at `offset`; `lineText` only in a trace. */
function appendWrappedLine(
  source: LineSource,
  offset: number,
  lineText: string,
  out: LineItem[],
): void {
  const number = out.length - source.first;
  const item: LineItem = {
    element: source.index,
    line: source.firstLine + number,
    offset,
    type: source.type,
    kind: "content",
    gap: number === 0 ? source.firstGap : source.layout.blankRows,
    locks: noLocks,
    sentenceStart: false,
    innerSentences: noSentences,
  };
  if (source.trace) {
    item.text = lineText;
    item.x = lineX(source.layout, source.column, lineText);
  }
  out.push(item);
}

/** Wraps [from, stop) of `text` segment by segment, a new segment at each break. */
function wrapSegments(
  source: LineSource,
  text: string,
  breaks: readonly number[],
  from: number,
  stop: number,
  out: LineItem[],
): void {
  const emit = (offset: number, lineText: string): void => {
    appendWrappedLine(source, offset, lineText, out);
  };
  const width = source.column.columns + 1;
  let segment = from;
  for (const next of breaks) {
    wrapRange(text, segment, next, width, source.trace, emit);
    segment = next;
  }
  wrapRange(text, segment, stop, width, source.trace, emit);
}

/** Sets each line's sentence start and the sentence starts inside it. */
function markSentenceStarts(text: string, first: number, stop: number, out: LineItem[]): void {
  for (let i = first; i < out.length; i += 1) {
    const item = out[i]!;
    const limit = i + 1 < out.length ? out[i + 1]!.offset : stop;
    item.sentenceStart = isSentenceStart(text, item.offset);
    let inner: number[] | null = null;
    for (let p = item.offset + 1; p < limit; p += 1) {
      if (isSentenceStart(text, p)) (inner ??= []).push(p);
    }
    if (inner) item.innerSentences = inner;
  }
}

/**
 * Gives each page lock that falls in [from, stop) to the line it falls on, in the order of their
 * offsets. A range from the start also takes the locks at its end, and an empty element its lock
 * at 0.
 */
function attachPageLocks(
  element: PreparedElement,
  from: number,
  stop: number,
  first: number,
  out: LineItem[],
): void {
  const limit = from === 0 ? Math.max(stop, 1) : stop;
  const falling = element.locks
    .filter((lock) => (from === 0 ? lock.offset < limit : lock.offset > from && lock.offset < stop))
    .sort((a, b) => a.offset - b.offset);
  for (const lock of falling) {
    let target = first;
    for (let i = first; i < out.length && out[i]!.offset <= lock.offset; i += 1) target = i;
    const item = out[target]!;
    item.locks = [...item.locks, lock.label];
  }
}

/**
 * Appends the lines of element `index` from `start` up to `end` (the end of its text when null or
 * beyond it) to `out`: the first numbered `firstLine` with gap `firstGap`, later ones with the
 * type's blank rows. `side` lays it out in a dual-dialogue column. Appends at least one line.
 */
export function appendElementLines(
  context: LineContext,
  index: number,
  start: number,
  end: number | null,
  firstLine: number,
  firstGap: number,
  side: DualColumn | null,
  out: LineItem[],
): void {
  const element = context.elements[index]!;
  const type = element.type;
  const layout = context.layouts[type];
  const column = columnFor(layout, type, side);
  const text = layOutCharacters(context, index);
  const stop = end !== null && end < text.length ? end : text.length;
  const from = Math.min(start, stop);
  const breaks = findLockBreaks(element, from, stop);

  const first = out.length;
  const source: LineSource = {
    index,
    type,
    layout,
    column,
    trace: context.trace,
    first,
    firstLine,
    firstGap,
  };
  wrapSegments(source, text, breaks, from, stop, out);
  if (type === "action" || type === "dialogue") markSentenceStarts(text, first, stop, out);
  if (element.locks.length > 0) attachPageLocks(element, from, stop, first, out);
}

/** `appendElementLines` into a list of its own. */
export function elementLines(
  context: LineContext,
  index: number,
  start: number,
  end: number | null,
  firstLine: number,
  firstGap: number,
  side: DualColumn | null,
): LineItem[] {
  const lines: LineItem[] = [];
  appendElementLines(context, index, start, end, firstLine, firstGap, side, lines);
  return lines;
}

// Code point offset → UTF-16 offset in `text`.
function unitOffset(text: string, codePoints: number): number {
  let units = 0;
  for (let n = 0; n < codePoints && units < text.length; n += 1) {
    const unit = text.charCodeAt(units);
    units += unit >= 0xd800 && unit <= 0xdbff && units + 1 < text.length ? 2 : 1;
  }
  return units + Math.max(0, codePoints - countCodePoints(text));
}

function countCodePoints(text: string): number {
  let count = 0;
  for (const _ of text) count += 1;
  return count;
}

/**
 * The elements as the pagination reads them: display texts, and page locks that sit at an
 * element's very end carried to offset 0 of the next element (before its own), their offsets then
 * turned from code points into UTF-16 units.
 */
export function prepareElements(elements: readonly PaginationElement[]): PreparedElement[] {
  let moving: { label: string; offset: number }[] = [];
  return elements.map((element, i) => {
    const display = displayTextOf(element);
    const locks = moving;
    moving = [];
    const stored = element.page_locks ?? [];
    if (stored.length > 0) {
      const last = i + 1 === elements.length;
      const length = countCodePoints(display);
      for (const lock of stored) {
        const offset = lock.offset ?? 0;
        if (!last && offset > 0 && offset >= length) moving.push({ label: lock.label, offset: 0 });
        else locks.push({ label: lock.label, offset });
      }
    }
    return {
      // A type this build does not know is laid out as action.
      type: isElementType(element.type) ? element.type : "action",
      display,
      dual: element.dual_dialogue === true,
      locks: locks.map((lock) => ({ label: lock.label, offset: unitOffset(display, lock.offset) })),
      startsNewPage: element.starts_new_page === true,
      image: element.image ?? null,
    };
  });
}
