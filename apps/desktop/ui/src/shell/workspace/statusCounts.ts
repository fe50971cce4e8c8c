// The counts of the status bar, with the singular only for exactly one.

import { changedSpan } from "../../model/changedSpan";
import type { ScreenplayElement } from "../../model/document";

/** "1 word", "0 words", "1,204 words": the count with the locale's grouping and its noun. */
export function countLabel(count: number, noun: string, locale?: string): string {
  return `${grouping(locale).format(count)} ${noun}${count === 1 ? "" : "s"}`;
}

// One formatter per locale: toLocaleString builds a new one on every call, which the status bar
// would pay on every keystroke.
const formatters = new Map<string | undefined, Intl.NumberFormat>();

function grouping(locale: string | undefined): Intl.NumberFormat {
  let formatter = formatters.get(locale);
  if (!formatter) {
    formatter = new Intl.NumberFormat(locale);
    formatters.set(locale, formatter);
  }
  return formatter;
}

// Each element's text with its word count, so that the recount after a keystroke reads only the
// edited element's text; the text is compared too, in case an element was changed in place.
const counted = new WeakMap<ScreenplayElement, { text: string; words: number }>();

/**
 * The words of the elements' texts: runs of characters between white space that hold a letter or
 * a digit, so that a lone dash or ellipsis is not counted.
 */
export function countWords(elements: readonly ScreenplayElement[]): number {
  let words = 0;
  for (const element of elements) {
    let entry = counted.get(element);
    if (entry?.text !== element.text) {
      entry = { text: element.text, words: wordsOf(element.text) };
      counted.set(element, entry);
    }
    words += entry.words;
  }
  return words;
}

/**
 * One match per counted run: a match starts only where a run starts (the look-behind), succeeds
 * only by reaching a letter or digit inside the run, and then takes the run to its end, so a long
 * run without letters is read once, not once from each of its characters. Counting matches with
 * `test` builds no strings, which opening a long script feels (every element is counted once).
 */
const word = /(?<!\S)\S*?[\p{L}\p{N}]\S*/gu;

function wordsOf(text: string): number {
  let words = 0;
  word.lastIndex = 0;
  while (word.test(text)) words += 1;
  return words;
}

/** The number of scene headings. */
export function countScenes(elements: readonly ScreenplayElement[]): number {
  return elements.filter((element) => element.type === "scene_heading").length;
}

/** What the status bar counts in a script. */
interface ScriptCounts {
  words: number;
  scenes: number;
  /** The elements holding page locks. */
  locked: number;
}

/** Each element's share of the counts, as it was added to the last counts. */
const shares = new WeakMap<ScreenplayElement, ScriptCounts>();

function shareOf(element: ScreenplayElement): ScriptCounts {
  const share = {
    words: countWords([element]),
    scenes: element.type === "scene_heading" ? 1 : 0,
    locked: (element.page_locks?.length ?? 0) > 0 ? 1 : 0,
  };
  shares.set(element, share);
  return share;
}

/** The list last counted (a copy, so that a change made in it still shows) and its counts. */
let lastCount: { elements: readonly ScreenplayElement[]; counts: ScriptCounts } | null = null;

/**
 * The counts of `elements`. The store replaces an element it changes, so after an edit the
 * elements kept from the list counted last are found by identity from both ends and only the
 * span between them is counted again: a keystroke costs its element, not the script.
 */
export function scriptCounts(elements: readonly ScreenplayElement[]): ScriptCounts {
  const before = lastCount?.elements ?? [];
  const counts = lastCount ? { ...lastCount.counts } : { words: 0, scenes: 0, locked: 0 };
  const { from, endOld, endNew } = changedSpan(before, elements);
  const add = (share: ScriptCounts, sign: number) => {
    counts.words += sign * share.words;
    counts.scenes += sign * share.scenes;
    counts.locked += sign * share.locked;
  };
  for (let i = from; i < endOld; i += 1) add(shares.get(before[i]!) ?? shareOf(before[i]!), -1);
  for (let i = from; i < endNew; i += 1) add(shareOf(elements[i]!), 1);
  lastCount = { elements: elements.slice(), counts };
  return { ...counts };
}

/** The page size's name in the status bar. */
export function pageSizeLabel(pageSize: string | undefined): string {
  return pageSize === "a4" ? "A4" : "US Letter";
}

/** A zoom factor as a whole percentage. */
export function zoomLabel(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}
