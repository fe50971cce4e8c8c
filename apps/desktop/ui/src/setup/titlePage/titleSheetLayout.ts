// Where each line of a title page stands, in points, exactly as the PDF export places it: the
// centred blocks from 4 in down with their gaps, the bottom-corner contact and date blocks, or
// the lines of an imported page at their own indents. The sheet on screen draws from these
// numbers; `top` is both the PDF baseline's distance from the top edge and the top of the line's
// box on screen.

import type { PageSize, TitleAlignment, TitleLine, TitlePage } from "../../model/settings";
import { pageWidthInches } from "../../model/elementFormats";
import { trimWhiteSpaceEnd } from "../../model/unicodeText";
import { isSpaceUnit, wrapRange } from "../../pagination/textMeasure";
import { trimBlankEdges } from "./coverForm";

/** Points per character and per row of 12-point script text. */
export const charWidthPt = 7.2;
export const rowHeightPt = 12;

/** Paper sizes in points. */
const pagePoints: Readonly<Record<PageSize, { width: number; height: number }>> = {
  letter: { width: 612, height: 792 },
  a4: { width: 595.28, height: 841.89 },
};

/** The five centred blocks, in page order. */
export type TitleBlockKind = "title" | "episode" | "credit" | "authors" | "source";
export const titleBlockKinds: readonly TitleBlockKind[] = [
  "title",
  "episode",
  "credit",
  "authors",
  "source",
];

/** One printed line: its text, left edge and baseline's distance from the top edge, in points. */
interface PlacedLine {
  text: string;
  x: number;
  top: number;
  underline: boolean;
}

const codePoints = (text: string) => Array.from(text).length;

/** The pieces of `text` wrapped at `columns`, as the PDF's wrapper cuts them. */
function wrapPieces(text: string, columns: number): string[] {
  const pieces: string[] = [];
  wrapRange(text, 0, text.length, columns, true, (_offset, lineText) => pieces.push(lineText));
  return pieces;
}

/** Split at line feeds, trailing white space removed, blank lines at either end dropped. */
function textBlockLines(text: string | undefined): string[] {
  return trimBlankEdges((text ?? "").split("\n"));
}

/** Each line without its leading white space, word-wrapped at `columns`. */
function wrapBlockLines(lines: readonly string[], columns: number): string[] {
  return lines.flatMap((line) => {
    let from = 0;
    while (from < line.length && isSpaceUnit(line.charCodeAt(from))) from += 1;
    return wrapPieces(line.slice(from), columns);
  });
}

/** The width of the centred column in characters: 60 for Letter, 57 for A4. */
function centreColumns(pageSize: PageSize): number {
  return Math.max(1, Math.floor((pagePoints[pageSize].width - 108 - 72) / charWidthPt));
}

/** The lines of each centred block before wrapping; the title in capitals. */
function blockLines(page: TitlePage, kind: TitleBlockKind): string[] {
  switch (kind) {
    case "title":
      return textBlockLines((page.title ?? "").toUpperCase());
    case "authors":
      return trimBlankEdges((page.authors ?? []).map(trimWhiteSpaceEnd));
    default:
      return textBlockLines(page[kind]);
  }
}

/** Blank rows above a block: 1 for the episode and for authors under the credit, else 3. */
export function blockGap(kind: TitleBlockKind, previous: TitleBlockKind | null): number {
  if (previous === null) return 0;
  return kind === "episode" || (kind === "authors" && previous === "credit") ? 1 : 3;
}

/** A bottom-corner block, growing upwards so its last baseline is 84 pt above the bottom. */
function cornerLines(
  text: string | undefined,
  columns: number,
  side: "left" | "right",
  pageSize: PageSize,
): PlacedLine[] {
  const { width, height } = pagePoints[pageSize];
  const pieces = wrapBlockLines(textBlockLines(text), columns);
  return pieces.map((piece, i) => ({
    text: piece,
    x: side === "left" ? 72 : width - 72 - charWidthPt * codePoints(piece),
    top: height - 72 - rowHeightPt * (pieces.length - i),
    underline: false,
  }));
}

/** The structured layout's lines: centred blocks, then contact, then date. */
function structuredLines(page: TitlePage, pageSize: PageSize): PlacedLine[] {
  const columns = centreColumns(pageSize);
  const out: PlacedLine[] = [];
  let row = 0;
  let last: TitleBlockKind | null = null;
  for (const kind of titleBlockKinds) {
    const lines = blockLines(page, kind);
    if (lines.length === 0) continue;
    if (last !== null) row += 1 + blockGap(kind, last);
    wrapBlockLines(lines, columns).forEach((piece, i) => {
      if (i > 0) row += 1;
      const n = codePoints(piece);
      out.push({
        text: piece,
        x: 108 + Math.max(0, (columns - n) * charWidthPt * 0.5),
        top: 288 + rowHeightPt * row,
        underline: kind === "title" && page.underline_title === true && piece.trim() !== "",
      });
    });
    last = kind;
  }
  out.push(...cornerLines(page.contact, 35, "left", pageSize));
  out.push(...cornerLines(page.date, 25, "right", pageSize));
  return out;
}

/** A kept line's left and right edge in inches from the page's left edge. */
function asWrittenGeometry(line: TitleLine, pageSize: PageSize): { left: number; right: number } {
  const width = pageWidthInches(pageSize);
  const right = Math.min(line.right_indent ?? width - 1, width);
  const left = Math.max(Math.min(line.left_indent ?? 1, right - 1), 0);
  return { left, right: Math.max(right, left + 1) };
}

/** A kept line's width in characters, at least 1. */
function asWrittenColumns(line: TitleLine, pageSize: PageSize): number {
  const { left, right } = asWrittenGeometry(line, pageSize);
  return Math.max(1, Math.floor((right - left) * 10 + 0.000001));
}

/** One kept line as laid out: its first row, its pieces and where each piece starts. */
export interface PlacedKeptLine {
  index: number;
  left: number;
  columns: number;
  alignment: TitleAlignment;
  /** The baseline distance of the first piece from the top edge, in points. */
  top: number;
  pieces: PlacedLine[];
}

/** The kept lines stacked from 1 in below the top edge, each piece on a row of its own. */
export function asWrittenLayout(lines: readonly TitleLine[], pageSize: PageSize): PlacedKeptLine[] {
  let row = 0;
  return lines.map((line, index) => {
    row += line.space_before ?? 0;
    const { left } = asWrittenGeometry(line, pageSize);
    const columns = asWrittenColumns(line, pageSize);
    const alignment = line.alignment ?? "left";
    const top = 72 + rowHeightPt * row;
    const pieces = wrapPieces(line.text, columns).map((piece) => {
      const slack = Math.max(0, columns - codePoints(piece));
      const shift = alignment === "center" ? slack * 0.5 : alignment === "right" ? slack : 0;
      const placed = {
        text: piece,
        x: left * 72 + shift * charWidthPt,
        top: 72 + rowHeightPt * row,
        underline: false,
      };
      row += 1;
      return placed;
    });
    return { index, left, columns, alignment, top, pieces };
  });
}

/** Every printed line of the page, in drawing order. */
export function placedTitleLines(page: TitlePage, pageSize: PageSize): PlacedLine[] {
  const kept = page.as_written ?? [];
  if (kept.length > 0) return asWrittenLayout(kept, pageSize).flatMap((line) => line.pieces);
  return structuredLines(page, pageSize);
}
