/**
 * Reading a scene heading (intro, location, time of day) and the small labels shown wherever a
 * scene or a length is named: word counts, scene labels and lengths in eighths of a page.
 */

import { trimWhiteSpace, whiteSpaceClass } from "../model/unicodeText";

/** A scene heading split into its parts. */
export interface SceneHeadingParts {
  /** INT., EXT., INT./EXT. …: upper case without spaces; empty when the heading has none. */
  intro: string;
  location: string;
  /** The time of day; empty when none. */
  time: string;
}

const blankRun = new RegExp(`[${whiteSpaceClass}]+`, "gu");
const blanks = new RegExp(`[${whiteSpaceClass}]`, "gu");

// INT./EXT., EXT./INT., I/E., E/I., INT., EXT., EST.: full stops optional, spaces allowed around
// the slash, and the intro counts only when a blank or the end of the heading follows it.
const introPattern = new RegExp(
  `^(?:int\\.? ?/ ?ext|ext\\.? ?/ ?int|i ?/ ?e|e ?/ ?i|int|ext|est)\\.?(?=[${whiteSpaceClass}]|$)`,
  "iu",
);

/** The heading's intro, location and time of day. */
export function parseSceneHeading(heading: string): SceneHeadingParts {
  const text = trimWhiteSpace(heading.replace(blankRun, " "));
  const match = introPattern.exec(text);
  const rest = match ? text.slice(match[0].length).replace(/^ /, "") : text;
  const dash = rest.lastIndexOf(" - ");
  const after = dash > 0 ? rest.slice(dash + 3) : "";
  const hasTime = dash > 0 && trimWhiteSpace(after) !== "";
  const location = trimWhiteSpace(hasTime ? rest.slice(0, dash) : rest).replace(
    new RegExp(`[${whiteSpaceClass}]*-$`, "u"),
    "",
  );
  return {
    intro: match ? match[0].toLocaleUpperCase().replace(blanks, "") : "",
    location,
    time: hasTime ? trimWhiteSpace(after) : "",
  };
}

/** The main location: the text before the first " - ", trimmed and upper-cased. */
export function headingLocationPart(location: string): string {
  const dash = location.indexOf(" - ");
  return trimWhiteSpace(dash >= 0 ? location.slice(0, dash) : location).toLocaleUpperCase();
}

// A run of letters or digits, further runs each joined by one hyphen, apostrophe or ’.
const wordPattern = /[\p{L}\p{N}]+(?:[-'\u2019][\p{L}\p{N}]+)*/gu;

/** The number of words in `text`; well-known, don't and rock’n’roll count once each. */
export function countTextWords(text: string): number {
  return text.match(wordPattern)?.length ?? 0;
}

/** A length in eighths of a page as "3", "1 3/8" or "5/8"; fractions are never reduced. */
export function eighthsText(eighths: number): string {
  const n = Math.max(0, Math.round(eighths));
  const whole = Math.floor(n / 8);
  const rest = n % 8;
  if (rest === 0) return String(whole);
  return whole > 0 ? `${whole} ${rest}/8` : `${rest}/8`;
}

/** A scene's label: its number, else its position counted from 1. */
export function sceneNumberLabel(scene: { number?: string; index: number }): string {
  return scene.number ?? String(scene.index + 1);
}
