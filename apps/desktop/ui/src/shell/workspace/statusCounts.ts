// The counts of the status bar, with the singular only for exactly one.

import type { ScreenplayElement } from "../../model/document";

/** "1 word", "0 words", "1,204 words": the count with the locale's grouping and its noun. */
export function countLabel(count: number, noun: string, locale?: string): string {
  return `${count.toLocaleString(locale)} ${noun}${count === 1 ? "" : "s"}`;
}

/**
 * The words of the elements' texts: runs of characters between white space that hold a letter or
 * a digit, so that a lone dash or ellipsis is not counted.
 */
export function countWords(elements: readonly ScreenplayElement[]): number {
  let words = 0;
  for (const element of elements) {
    for (const run of element.text.match(/\S+/gu) ?? []) {
      if (/[\p{L}\p{N}]/u.test(run)) words += 1;
    }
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
