/**
 * Text positions between the document and the editor.
 *
 * Stored ranges (styles, revision marks, tags, note anchors, page-lock offsets) count Unicode
 * code points; editor positions count UTF-16 units. These functions convert at that boundary and
 * give the text an element shows in the editor: a cue is one line holding its name and its
 * extensions in parentheses.
 */

import { cueWithExtensions, splitCharacterExtensions } from "../model/cues";
import type { ScreenplayElement } from "../model/document";
import { trimWhiteSpace } from "../model/unicodeText";

function isHighSurrogate(unit: number): boolean {
  return unit >= 0xd800 && unit <= 0xdbff;
}

function isLowSurrogate(unit: number): boolean {
  return unit >= 0xdc00 && unit <= 0xdfff;
}

/** True when the UTF-16 unit at `index` starts a surrogate pair. */
function startsPair(text: string, index: number): boolean {
  return (
    isHighSurrogate(text.charCodeAt(index)) &&
    index + 1 < text.length &&
    isLowSurrogate(text.charCodeAt(index + 1))
  );
}

/**
 * The number of code points in the first `units` UTF-16 units of `text` (clamped to the text). An
 * offset inside a surrogate pair counts the pair.
 */
export function codePointOffset(text: string, units: number): number {
  const end = Math.min(Math.max(units, 0), text.length);
  let points = 0;
  for (let i = 0; i < end; i += startsPair(text, i) ? 2 : 1) points += 1;
  return points;
}

/** The UTF-16 offset of code point `points` of `text`, clamped to the text's end. */
export function utf16Offset(text: string, points: number): number {
  let i = 0;
  for (let n = 0; n < points && i < text.length; n += 1) i += startsPair(text, i) ? 2 : 1;
  return i;
}

/** The number of code points of `text`. */
export function codePointLength(text: string): number {
  return codePointOffset(text, text.length);
}

/**
 * The text an element shows in the editor: for a cue with extensions its name followed by each
 * extension in parentheses, otherwise its `text`. A missing or non-text `text` shows as empty.
 */
export function editorTextOf(
  element: Pick<ScreenplayElement, "type" | "text"> & {
    character_extensions?: unknown;
  },
): string {
  const text = typeof element.text === "string" ? element.text : "";
  const extensions = element.character_extensions;
  if (element.type !== "character" || !Array.isArray(extensions) || extensions.length === 0) {
    return text;
  }
  return cueWithExtensions(
    text,
    extensions.filter((extension): extension is string => typeof extension === "string"),
  );
}

/**
 * The stored form of an element's editor text, the base of its stored ranges: a cue is split
 * into name and extensions, the name trimmed, and joined again; any other text stays as it is.
 */
export function normalizedElementText(type: unknown, text: string): string {
  if (type !== "character") return text;
  const { name, extensions } = splitCharacterExtensions(text);
  return cueWithExtensions(trimWhiteSpace(name), extensions);
}
