import type { DuplexMode } from "./printRecords";

// The pages a print takes: the typed page range, the number of copies, and the sheets of paper
// the native sheet plan uses for them.

/** Zero-based page indexes in print order, or the message of the first piece that fails. */
type PageRangeResult = { pages: number[] } | { error: string };

const piecePattern = /^(\d+)(?:\s*[-\u2013]\s*(\d*))?$/;

/** The "There are only N pages." message for a page count. */
function onlyPages(count: number): string {
  return count === 1 ? "There is only 1 page." : `There are only ${count} pages.`;
}

/**
 * Reads a typed range such as "1-3, 5, 8-" (commas or semicolons between pieces, a hyphen or an
 * en dash in a range, a range without an end running to the last page). Pages keep the order
 * they were first named in; a page named twice prints once.
 */
export function parsePageRange(text: string, pageCount: number): PageRangeResult {
  const pieces = text
    .split(/[,;]/)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
  if (pieces.length === 0) return { error: "Type the pages to print, such as 1-5, 8." };
  const pages: number[] = [];
  const added = new Set<number>();
  for (const piece of pieces) {
    const match = piecePattern.exec(piece);
    if (!match) return { error: `"${piece}" is not a page or a range of pages.` };
    const from = Number(match[1]);
    const to = match[2] === undefined ? from : match[2] === "" ? pageCount : Number(match[2]);
    if (from < 1 || to < 1) return { error: "Pages are counted from 1." };
    if (from > pageCount || to > pageCount) return { error: onlyPages(pageCount) };
    if (to < from) return { error: `"${piece}" runs backwards.` };
    for (let page = from - 1; page < to; page++) {
      if (added.has(page)) continue;
      added.add(page);
      pages.push(page);
    }
  }
  return { pages };
}

/** The copies a Copies text asks for: a whole number from 1 to 999 (0 or no number give 1). */
export function copiesOf(text: string): number {
  const value = Math.floor(Number(text.trim()));
  if (text.trim() === "" || !Number.isFinite(value) || value < 1) return 1;
  return Math.min(999, value);
}

/**
 * The sheets of paper a print takes, counted as the native sheet plan lays out the sides.
 * Collated copies each start on a fresh sheet (a blank side follows an odd copy on two sides);
 * uncollated copies run each page's copies in a row with no blank sides, so they share sheets.
 */
export function sheetsOfPaper(
  pages: number,
  copies: number,
  sides: DuplexMode,
  collate: boolean,
): number {
  const count = Math.max(1, copies);
  if (sides === "off") return pages * count;
  return collate ? Math.ceil(pages / 2) * count : Math.ceil((pages * count) / 2);
}
