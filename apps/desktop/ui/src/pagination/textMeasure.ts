/**
 * Word wrapping and sentence starts of the user interface's pagination, the twins of the native
 * `wrap_chars` and `is_sentence_start`.
 *
 * Positions count UTF-16 units, not code points as on the native side; the two agree for text
 * inside the Basic Multilingual Plane. Widths count the same units, so a line holding characters
 * outside that plane wraps earlier here than in print.
 */

/** Characters that end a sentence: ".", "!", "?" and the ellipsis. */
const sentenceEnds: ReadonlySet<string> = new Set([".", "!", "?", "\u2026"]);

/** Closing marks that may stand between a sentence's end and the blank after it. */
const sentenceClosers: ReadonlySet<string> = new Set(['"', "'", ")", "]", "\u2019", "\u201d"]);

// Unicode White_Space outside ASCII; all of it lies in the Basic Multilingual Plane.
const wideSpaces: ReadonlySet<number> = new Set([
  0x85, 0xa0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
  0x2009, 0x200a, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000,
]);

/** True when the UTF-16 unit `unit` is Unicode White_Space. */
export function isSpaceUnit(unit: number): boolean {
  if (unit < 0x80) return unit === 32 || (unit >= 9 && unit <= 13);
  return wideSpaces.has(unit);
}

/**
 * Wraps `text` from `begin` up to `end` into lines of at most `width` units and calls `emit` with
 * each line's start offset and, when `withText` is set, its text. Line feeds split paragraphs and
 * belong to no line; an empty paragraph gives an empty line at its start; a word longer than the
 * width is cut into pieces of exactly `width` units; between two words only the first white-space
 * unit after the earlier one is kept. A width of 0 puts every word on a line of its own. A range
 * that gives no line gives one empty line at `begin`.
 */
export function wrapRange(
  text: string,
  begin: number,
  end: number,
  width: number,
  withText: boolean,
  emit: (offset: number, lineText: string) => void,
): void {
  let any = false;
  let paragraph = begin;
  for (;;) {
    let paragraphEnd = paragraph;
    while (paragraphEnd < end && text.charCodeAt(paragraphEnd) !== 10) paragraphEnd += 1;
    if (paragraph === paragraphEnd) {
      emit(paragraph, "");
      any = true;
    } else {
      let lineStart = -1;
      let lineLength = 0;
      let lineText = "";
      let pos = paragraph;
      for (;;) {
        const separator = pos;
        while (pos < paragraphEnd && isSpaceUnit(text.charCodeAt(pos))) pos += 1;
        if (pos === paragraphEnd) break;
        let wordEnd = pos;
        while (wordEnd < paragraphEnd && !isSpaceUnit(text.charCodeAt(wordEnd))) wordEnd += 1;
        const length = wordEnd - pos;
        if (lineLength > 0 && lineLength + 1 + length <= width) {
          lineLength += 1 + length;
          if (withText) lineText += text[separator]! + text.slice(pos, wordEnd);
        } else {
          if (lineLength > 0) {
            emit(lineStart, lineText);
            any = true;
          }
          let piece = pos;
          // Full pieces of a word longer than the line are lines of their own.
          while (width > 0 && wordEnd - piece >= width) {
            emit(piece, withText ? text.slice(piece, piece + width) : "");
            any = true;
            piece += width;
          }
          lineStart = piece;
          lineLength = wordEnd - piece;
          lineText = withText ? text.slice(piece, wordEnd) : "";
        }
        pos = wordEnd;
      }
      if (lineLength > 0) {
        emit(lineStart, lineText);
        any = true;
      }
    }
    if (paragraphEnd >= end) break;
    paragraph = paragraphEnd + 1;
  }
  if (!any) emit(begin, "");
}

/** The start offset of each line of `text` wrapped to `width` units. */
export function wrapWords(text: string, width: number): number[] {
  const offsets: number[] = [];
  wrapRange(text, 0, text.length, width, false, (offset) => offsets.push(offset));
  return offsets;
}

/** The lines of `text` wrapped to `width`: the text cut at the line offsets, each piece trimmed. */
export function wrappedLineTexts(text: string, width: number): string[] {
  const offsets = wrapWords(text, width);
  return offsets.map((offset, i) => trimSpaces(text.slice(offset, offsets[i + 1] ?? text.length)));
}

function trimSpaces(text: string): string {
  let from = 0;
  let to = text.length;
  while (from < to && isSpaceUnit(text.charCodeAt(from))) from += 1;
  while (to > from && isSpaceUnit(text.charCodeAt(to - 1))) to -= 1;
  return text.slice(from, to);
}

/**
 * True when a sentence starts at `position` of `text`: the unit there is not white space, the one
 * before it is, and before that white space and any closing marks stands a sentence end. False
 * at 0 and outside the text; abbreviations are not recognised.
 */
export function isSentenceStart(text: string, position: number): boolean {
  if (position <= 0 || position >= text.length) return false;
  if (isSpaceUnit(text.charCodeAt(position)) || !isSpaceUnit(text.charCodeAt(position - 1))) {
    return false;
  }
  let q = position - 1;
  while (q > 0 && isSpaceUnit(text.charCodeAt(q))) q -= 1;
  while (q > 0 && sentenceClosers.has(text[q]!)) q -= 1;
  return sentenceEnds.has(text[q]!);
}
