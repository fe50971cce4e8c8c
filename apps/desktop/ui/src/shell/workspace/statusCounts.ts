// The counts of the status bar, with the singular only for exactly one.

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

function wordsOf(text: string): number {
  let words = 0;
  for (const run of text.match(/\S+/gu) ?? []) {
    if (/[\p{L}\p{N}]/u.test(run)) words += 1;
  }
  return words;
}

/** The number of scene headings. */
export function countScenes(elements: readonly ScreenplayElement[]): number {
  return elements.filter((element) => element.type === "scene_heading").length;
}

/** The page size's name in the status bar. */
export function pageSizeLabel(pageSize: string | undefined): string {
  return pageSize === "a4" ? "A4" : "US Letter";
}

/** A zoom factor as a whole percentage. */
export function zoomLabel(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}
