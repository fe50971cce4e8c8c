/**
 * Placing a speech and breaking it across pages, the twin of the native `place_speech`: after a
 * whole line with at least two lines of the broken element on each side, or inside a line where a
 * sentence starts, with "(MORE)" at the foot and the repeated cue at the head of the next page.
 */

import type { LineItem } from "./lineLayout";
import { appendElementLines, elementLines } from "./lineLayout";
import {
  continuedCueLines,
  minLinesEachSide,
  pageHasContent,
  placeLine,
  placeMore,
  startNewPage,
  type PaginationState,
} from "./paginationState";

/** A break after line `after`; with `cut`, that line is cut there and `rest` follows the cut. */
interface SpeechBreak {
  after: number;
  cut: number | null;
  rest: LineItem[];
}

function isSpokenText(line: LineItem): boolean {
  return line.kind === "content" && (line.type === "dialogue" || line.type === "lyrics");
}

function linesOf(lines: readonly LineItem[], element: number, from: number, to: number): number {
  let count = 0;
  for (let i = from; i < to; i += 1) if (lines[i]!.element === element) count += 1;
  return count;
}

// Where the element's text handed to this speech part ends after `from`: at its next page lock,
// since the line there opens a later part.
function partEnd(state: PaginationState, element: number, from: number): number | null {
  let end: number | null = null;
  for (const lock of state.elements[element]!.locks) {
    if (lock.offset > from && (end === null || lock.offset < end)) end = lock.offset;
  }
  return end;
}

function allowedBreak(
  state: PaginationState,
  lines: readonly LineItem[],
  k: number,
  sentences: boolean,
): SpeechBreak | null {
  const line = lines[k]!;
  if (!isSpokenText(line)) return null;
  if (lines[k + 1]!.element !== line.element) return { after: k, cut: null, rest: [] };
  const before = linesOf(lines, line.element, 0, k + 1);
  const after = linesOf(lines, line.element, k + 1, lines.length);
  const wholeLines = before >= minLinesEachSide && after >= minLinesEachSide;
  if (!sentences) return wholeLines ? { after: k, cut: null, rest: [] } : null;
  if (wholeLines && lines[k + 1]!.sentenceStart) return { after: k, cut: null, rest: [] };
  if (before < minLinesEachSide) return null;
  for (let i = line.innerSentences.length - 1; i >= 0; i -= 1) {
    const position = line.innerSentences[i]!;
    const end = partEnd(state, line.element, position);
    const rest = elementLines(state, line.element, position, end, line.line + 1, 0, null);
    if (rest.length >= minLinesEachSide) return { after: k, cut: position, rest };
  }
  return null;
}

function placeRun(state: PaginationState, lines: readonly LineItem[], firstGap: number): void {
  state.row += firstGap;
  lines.forEach((line, j) => {
    if (j > 0) state.row += line.gap;
    placeLine(state, line);
  });
}

/** Places the lines of a speech whose cue is element `start`, breaking it where it must. */
export function placeSpeech(state: PaginationState, speech: LineItem[], start: number): void {
  let lines = speech;
  for (;;) {
    const empty = !pageHasContent(state);
    const firstGap = empty ? 0 : lines[0]!.gap;
    // need[k]: the rows taken up to and including line k.
    const need: number[] = [firstGap + 1];
    for (let k = 1; k < lines.length; k += 1) need.push(need[k - 1]! + lines[k]!.gap + 1);
    const row = state.row;
    if (row + need[lines.length - 1]! <= state.usable) {
      placeRun(state, lines, firstGap);
      return;
    }

    // The lowest break the rules allow that leaves room for "(MORE)".
    const moreRows = state.splitSpeeches ? 1 : 0;
    const fits = (k: number): boolean => row + need[k]! + moreRows <= state.usable;
    const search = (sentences: boolean): SpeechBreak | null => {
      for (let k = lines.length - 2; k >= 0; k -= 1) {
        if (!fits(k)) continue;
        const found = allowedBreak(state, lines, k, sentences);
        if (found) return found;
      }
      return null;
    };
    let found = search(state.wholeSentences);
    if (!found && state.wholeSentences && empty) found = search(false);
    if (!found && empty) {
      for (let k = lines.length - 2; k >= 0; k -= 1) {
        if (lines[k]!.kind === "content" && fits(k)) {
          found = { after: k, cut: null, rest: [] };
          break;
        }
      }
    }
    if (!found) {
      if (!empty) {
        startNewPage(state, state.inScene);
        continue;
      }
      // Not even one line fits with the rules: place line by line.
      lines.forEach((line, j) => {
        if (j > 0 && pageHasContent(state)) state.row += line.gap;
        if (state.row >= state.usable) startNewPage(state, state.inScene);
        placeLine(state, line);
      });
      return;
    }

    const k = found.after;
    let first: LineItem[];
    let rest: LineItem[];
    if (found.cut !== null) {
      const cutLine = lines[k]!;
      first = lines.slice(0, k);
      appendElementLines(
        state,
        cutLine.element,
        cutLine.offset,
        found.cut,
        cutLine.line,
        cutLine.gap,
        null,
        first,
      );
      rest = found.rest;
      for (let j = k + 1; j < lines.length; j += 1) {
        if (lines[j]!.element !== cutLine.element) rest.push(lines[j]!);
      }
    } else {
      first = lines.slice(0, k + 1);
      rest = lines.slice(k + 1);
    }
    const last = first[first.length - 1]!;
    placeRun(state, first, firstGap);
    rest[0]!.gap = 0;
    if (!state.splitSpeeches) {
      startNewPage(state, state.inScene);
      lines = rest;
      continue;
    }
    placeMore(state, last.element, last.line);
    startNewPage(state, state.inScene);
    lines = [...continuedCueLines(state, start), ...rest];
  }
}
