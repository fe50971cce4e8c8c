/**
 * Character cues in the user interface: how a cue reads with its extensions, how a cue typed as one
 * line splits into name and extensions, the key that recognises a speaker again, returning speakers
 * and CONT'D, speeches and dual-dialogue pairs.
 *
 * The native side has the same rules; both are checked against tests/fixtures/shared/model/
 * cues.json. Lengths count code points, "white space" is Unicode White_Space (not JavaScript's
 * own trim set, which differs in two characters), and upper-casing is JavaScript's full,
 * locale-independent mapping.
 */

import type { ElementType } from "./elementTypes";
import { trimWhiteSpace, trimWhiteSpaceEnd, whiteSpaceClass } from "./unicodeText";

/** The longest valid extension, in code points. */
const maxExtensionLength = 32;

/** The CONT'D extension as stored. */
const contdText = "CONT'D";

/** The CONT'D extension as printed after a cue. */
const contdMarker = `(${contdText})`;

/** The standard extensions cue auto-complete offers, in order; any other valid text is allowed. */
export const characterExtensions: readonly string[] = [
  "V.O.",
  "O.S.",
  "O.C.",
  "CONT'D",
  "PRE-LAP",
  "ON PHONE",
  "FILTERED",
  "SUBTITLED",
  "ON SCREEN",
  "ON TV",
  "ON RADIO",
];

const spaceRun = new RegExp(`[${whiteSpaceClass}]+`);
// C0 and C1 control characters.
const controlCharacter = /[\u0000-\u001f\u007f-\u009f]/;

/** A trailing "(...)" group without inner parentheses, followed only by white space. */
const trailingExtensionPattern = new RegExp(`\\(([^()]*)\\)[${whiteSpaceClass}]*$`);

/** A cue with its extensions: the name unchanged, then " (EXT)" for each (no blank when empty). */
export function cueWithExtensions(name: string, extensions: readonly string[] = []): string {
  let text = name;
  for (const extension of extensions) text += `${text === "" ? "" : " "}(${extension})`;
  return text;
}

/**
 * True when `text` can be an extension: 1 to 32 code points, no white space at either end, no
 * parenthesis, no control character.
 */
export function isValidExtension(text: string): boolean {
  const length = [...text].length;
  return (
    length >= 1 &&
    length <= maxExtensionLength &&
    trimWhiteSpace(text) === text &&
    !/[()]/.test(text) &&
    !controlCharacter.test(text)
  );
}

/**
 * Splits a cue typed as one line: trailing groups that are valid extensions become the extensions,
 * taken from the end and stopping at the first group that is not one. Without any extension the
 * name is the whole text unchanged; otherwise it loses its trailing white space.
 */
export function splitCharacterExtensions(text: string): { name: string; extensions: string[] } {
  const extensions: string[] = [];
  let rest = text;
  for (;;) {
    const group = trailingExtensionPattern.exec(rest);
    if (!group || !isValidExtension(group[1] ?? "")) break;
    extensions.unshift(group[1] ?? "");
    rest = rest.slice(0, group.index);
  }
  if (extensions.length === 0) return { name: text, extensions };
  return { name: trimWhiteSpaceEnd(rest), extensions };
}

/**
 * The key by which two cues name the same speaker: parenthesised parts and "^" removed, white-space
 * runs joined by one blank, trimmed, upper-cased. "DR. (beat) WHO" gives "DR. WHO".
 */
export function characterNameKey(text: string): string {
  let depth = 0;
  let kept = "";
  for (const c of text) {
    if (c === "(") depth += 1;
    else if (c === ")") depth = Math.max(0, depth - 1);
    else if (c !== "^" && depth === 0) kept += c;
  }
  return kept
    .split(spaceRun)
    .filter((piece) => piece !== "")
    .join(" ")
    .toUpperCase();
}

/** True when the cue text (with its extensions), upper-cased, contains "(CONT'D)". */
function hasContdMarker(text: string): boolean {
  return text.toUpperCase().includes(contdMarker);
}

/**
 * The cue a returning or continued speaker prints: the text trimmed and upper-cased, with
 * " (CONT'D)" appended unless it already ends with "(CONT'D)"; an empty cue gives "(CONT'D)".
 */
export function continuedCueText(text: string): string {
  const cue = trimWhiteSpace(text).toUpperCase();
  if (cue.endsWith(contdMarker)) return cue;
  if (cue === "") return contdMarker;
  return `${cue} ${contdMarker}`;
}

/**
 * One flag per element: true for a cue whose speaker also spoke the last cue with a non-empty key
 * since the last scene heading or act boundary, unless the cue already says CONT'D. Cue texts
 * include their extensions.
 */
export function returningSpeakerFlags(
  elements: readonly { type: ElementType; text: string }[],
): boolean[] {
  let lastKey: string | null = null;
  return elements.map((element) => {
    if (
      element.type === "scene_heading" ||
      element.type === "new_act" ||
      element.type === "end_of_act"
    ) {
      lastKey = null;
      return false;
    }
    if (element.type !== "character") return false;
    const key = characterNameKey(element.text);
    // A cue without a speaker neither returns nor interrupts the one before it.
    if (key === "") return false;
    const returning = key === lastKey && !hasContdMarker(element.text);
    lastKey = key;
    return returning;
  });
}

/** The place of an element in dual dialogue. */
export type DualSide = "left" | "right" | null;

function isSpeechPart(type: ElementType): boolean {
  return type === "dialogue" || type === "parenthetical" || type === "lyrics";
}

/**
 * The index just after the speech that starts at `index`, or null. A speech is a cue followed by
 * dialogue, parenthetical and lyrics elements, at least one of them dialogue or lyrics.
 */
export function speechBlockEnd(
  elements: readonly { type: ElementType }[],
  index: number,
): number | null {
  if (elements[index]?.type !== "character") return null;
  let spoken = false;
  let end = index + 1;
  for (; end < elements.length && isSpeechPart(elements[end]!.type); end += 1) {
    if (elements[end]!.type !== "parenthetical") spoken = true;
  }
  return spoken ? end : null;
}

/**
 * One side per element: a speech followed directly by a speech whose cue has `dual_dialogue` set
 * forms a pair (left, right). Pairs are taken from the start and never overlap.
 */
export function pairDualDialogue(
  elements: readonly { type: ElementType; dual_dialogue?: boolean }[],
): DualSide[] {
  const sides: DualSide[] = elements.map(() => null);
  let i = 0;
  while (i < elements.length) {
    const j = speechBlockEnd(elements, i);
    if (j === null) {
      i += 1;
      continue;
    }
    const k = elements[j]?.dual_dialogue === true ? speechBlockEnd(elements, j) : null;
    if (k === null) {
      i = j;
      continue;
    }
    sides.fill("left", i, j);
    sides.fill("right", j, k);
    i = k;
  }
  return sides;
}
