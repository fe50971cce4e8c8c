import { defaultMargins, linesPerPage, validateMargins } from "../../model/pageBands";
import type { PageMargins, PageSize } from "../../model/settings";

/** The four typed margins as numbers, or null when one is blank or not a finite number. */
export function readMargins(texts: Record<keyof PageMargins, string>): PageMargins | null {
  const read = (text: string) => (text.trim() === "" ? NaN : Number(text));
  const margins = {
    top: read(texts.top),
    bottom: read(texts.bottom),
    header: read(texts.header),
    footer: read(texts.footer),
  };
  return Object.values(margins).every(Number.isFinite) ? margins : null;
}

/**
 * What the margins dialog says of the typed margins: the problem that keeps them from being
 * stored, or how many lines a page then holds beside the count of the standard margins.
 */
export function marginsStatus(
  margins: PageMargins | null,
  pageSize: PageSize,
): { problem: string; lines?: never } | { problem: null; lines: string } {
  if (!margins) return { problem: "Enter each margin in inches." };
  const problem = validateMargins(margins);
  if (problem) return { problem };
  const lines = linesPerPage(pageSize, margins);
  const standard = linesPerPage(pageSize, defaultMargins);
  const note = lines === standard ? " (standard)" : ` (standard is ${standard})`;
  return { problem: null, lines: `${lines} lines per page${note}.` };
}
