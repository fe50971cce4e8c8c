/**
 * How breakdown item names are compared, cleaned and found in the script: the normalized form
 * that decides whether two names are one item, the cleaned form a new item gets, and the places
 * where the script names an item (whole words, any letter case, any spacing).
 */

import type { Node } from "prosemirror-model";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";

const blankRun = new RegExp(`[${whiteSpaceClass}]+`, "gu");
const leadingJunk = new RegExp(`^[${whiteSpaceClass}"'\u201c\u2018([{]+`, "u");
const trailingJunk = new RegExp(`[${whiteSpaceClass}"'\u201d\u2019)\\]}.,;:!?]+$`, "u");
const leadingSet = new RegExp(`^[${whiteSpaceClass}"'\u201c\u2018([{]$`, "u");
const trailingSet = new RegExp(`^[${whiteSpaceClass}"'\u201d\u2019)\\]}.,;:!?]$`, "u");

/** Trimmed, blanks made single spaces, upper case: two names are one item when these agree. */
export function normalizeTagName(text: string): string {
  return trimWhiteSpace(text).replace(blankRun, " ").toLocaleUpperCase();
}

/** The name a new item gets: single spaces, without quotes and brackets around it nor a final stop. */
export function cleanTagName(text: string): string {
  return trimWhiteSpace(text.replace(blankRun, " "))
    .replace(leadingJunk, "")
    .replace(trailingJunk, "");
}

/** True for a character a selection's tag leaves out at its start. */
export function isLeadingTagJunk(character: string): boolean {
  return leadingSet.test(character);
}

/** True for a character a selection's tag leaves out at its end. */
export function isTrailingTagJunk(character: string): boolean {
  return trailingSet.test(character);
}

/** Element types whose text never holds a mention: their words name people, places and cuts. */
const unmentioned = new Set(["character", "scene_heading", "transition"]);

// Only the characters that are syntax in a Unicode pattern are escaped; others may not be.
const patternSyntax = /[\\^$.*+?()[\]{}|/]/g;

/** The pattern that finds `name` as whole words in any letter case and with any spacing. */
export function mentionPattern(name: string): RegExp | null {
  const cleaned = cleanTagName(name);
  if (cleaned === "") return null;
  const body = cleaned
    .replace(patternSyntax, (c) => `\\${c}`)
    .replace(blankRun, `[${whiteSpaceClass}]+`);
  return new RegExp(`(?<![\\p{L}\\p{N}])${body}(?![\\p{L}\\p{N}])`, "giu");
}

/** A mention: its editor range, and the element holding it with its offset there. */
interface Mention {
  from: number;
  to: number;
  element: Node;
  offset: number;
}

/** Every mention of `name` outside cues, headings and transitions, in script order. */
export function findMentions(doc: Node, name: string): Mention[] {
  const pattern = mentionPattern(name);
  if (!pattern) return [];
  const found: Mention[] = [];
  doc.forEach((element, pos) => {
    if (unmentioned.has(String(element.attrs.elementType))) return;
    const text = element.textContent;
    pattern.lastIndex = 0;
    for (let match = pattern.exec(text); match; match = pattern.exec(text)) {
      const from = pos + 1 + match.index;
      found.push({ from, to: from + match[0].length, element, offset: match.index });
    }
  });
  return found;
}
