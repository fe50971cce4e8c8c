/**
 * Title-page lines read back into fields, and whether a title page has anything to print.
 *
 * A title page that came from a file placing its lines freely is kept as those lines; the
 * title-page builder reads them back into title, credit, authors, source and the two corner
 * columns by the same rule as the native FDX importer.
 */

import { pageWidthInches } from "./elementFormats";
import type { PageSize, TitleLine, TitlePage } from "./settings";
import { trimWhiteSpace } from "./unicodeText";

/** Title-page fields read back from lines; multi-line values joined with line feeds. */
export interface TitleBlocks {
  title: string;
  episode: string;
  credit: string;
  authors: string[];
  source: string;
  /** The left column (contact details). */
  contact: string;
  /** The right column (draft date and the like). */
  date: string;
}

/** The words of a text: lower-cased, split into maximal runs of letters and digits. */
export function lowercaseWords(text: string): string[] {
  return text.toLowerCase().match(/[\p{L}\p{N}]+/gu) ?? [];
}

/** The left indent that decides a line's column, worked out as for element formats. */
function effectiveLeftIndent(line: TitleLine, pageWidth: number): number {
  const right = Math.min(line.right_indent ?? pageWidth - 1, pageWidth);
  return Math.max(Math.min(line.left_indent ?? 1, right - 1), 0);
}

const startsWith = (words: readonly string[], ...prefix: string[]) =>
  prefix.every((word, i) => words[i] === word);

const creditOpeners = ["written", "screenplay", "teleplay", "story", "created", "developed"];

/** "Written by", "by", "Screen story by", "… by": a line naming writers. */
function isCreditLike(words: readonly string[]): boolean {
  if (words.length === 0) return false;
  if (words[0] === "by" || words[words.length - 1] === "by") return true;
  if (words[1] === "by" && creditOpeners.includes(words[0]!)) return true;
  return startsWith(words, "screen", "story", "by");
}

/** "Based on", "Story by", "Adapted from": a line naming the source material. */
function isSourceLike(words: readonly string[]): boolean {
  return (
    startsWith(words, "based", "on") ||
    startsWith(words, "based", "upon") ||
    startsWith(words, "story", "by") ||
    startsWith(words, "inspired", "by") ||
    startsWith(words, "adapted", "from")
  );
}

/**
 * The fields a page of positioned lines stands for. Runs of centred lines form blocks (a blank line
 * or space before a line starts a new one); other lines go to the right column when right-aligned or
 * indented at least to the middle of the page, else to the left one. The first block is the title
 * unless it is an author credit; a quoted block before any credit is the episode; a credit takes the
 * lines below it, or the next block, as the authors; everything else is the source.
 */
export function interpretTitleLines(lines: readonly TitleLine[], pageSize: PageSize): TitleBlocks {
  const pageWidth = pageWidthInches(pageSize);
  const blocks: string[][] = [];
  const left: string[] = [];
  const right: string[] = [];
  let previousCentred = false;
  for (const line of lines) {
    const text = trimWhiteSpace(line.text);
    if (text === "") {
      previousCentred = false;
      continue;
    }
    if (line.alignment === "center") {
      const current = blocks[blocks.length - 1];
      if (previousCentred && (line.space_before ?? 0) === 0 && current) current.push(text);
      else blocks.push([text]);
      previousCentred = true;
      continue;
    }
    previousCentred = false;
    const toRight =
      line.alignment === "right" || effectiveLeftIndent(line, pageWidth) >= pageWidth / 2;
    (toRight ? right : left).push(text);
  }

  const fields: TitleBlocks = {
    title: "",
    episode: "",
    credit: "",
    authors: [],
    source: "",
    contact: left.join("\n"),
    date: right.join("\n"),
  };
  const sourceLines: string[] = [];
  let authorsExpected = false;
  blocks.forEach((block, i) => {
    const first = block[0] ?? "";
    const words = lowercaseWords(first);
    const authorCredit = isCreditLike(words) && !isSourceLike(words);
    if (i === 0 && !authorCredit) {
      fields.title = block.join("\n");
    } else if (fields.episode === "" && fields.credit === "" && /^["'\u201c]/u.test(first)) {
      fields.episode = block.join("\n");
    } else if (authorCredit && fields.credit === "") {
      fields.credit = first;
      fields.authors = block.slice(1);
      authorsExpected = fields.authors.length === 0;
    } else if (authorsExpected) {
      fields.authors = block.slice();
      authorsExpected = false;
    } else {
      if (sourceLines.length > 0) sourceLines.push("");
      sourceLines.push(...block);
      authorsExpected = false;
    }
  });
  fields.source = sourceLines.join("\n");
  return fields;
}

/**
 * True when the title page has something to print: with lines as written, when one of them is not
 * blank (the fields are then not looked at); otherwise when the title, episode, source, contact,
 * date or an author is not blank. The credit ("Written by" on a new document) does not count.
 */
export function titlePageHasContent(titlePage: TitlePage): boolean {
  const hasText = (text: string | undefined) => trimWhiteSpace(text ?? "") !== "";
  const lines = titlePage.as_written ?? [];
  if (lines.length > 0) return lines.some((line) => hasText(line.text));
  return (
    [titlePage.title, titlePage.episode, titlePage.source, titlePage.contact, titlePage.date].some(
      hasText,
    ) || (titlePage.authors ?? []).some(hasText)
  );
}
