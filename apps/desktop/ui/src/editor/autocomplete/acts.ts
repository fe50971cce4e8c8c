/**
 * Act names offered in new-act and end-of-act elements: the act after the latest one first,
 * then the usual act names, never one already used.
 */

import { trimWhiteSpace } from "../../model/unicodeText";
import type { ElementSequence } from "./cues";
import { actNames } from "./lists";

const numberWords = ["ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE", "TEN"];
const romanNumerals = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"];
const openers = new Set(["TEASER", "COLD OPEN", "PROLOGUE"]);

/** The non-empty act names used before `at`, trimmed and in upper case, latest first. */
function actsUsedBefore(elements: ElementSequence, at: number): string[] {
  const used: string[] = [];
  for (let i = Math.min(at, elements.length) - 1; i >= 0; i -= 1) {
    if (elements.at(i)!.type !== "new_act") continue;
    const name = trimWhiteSpace(elements.at(i)!.text).toLocaleUpperCase();
    if (name !== "") used.push(name);
  }
  return used;
}

/**
 * The act after `name` when it ends in "ACT" and one more word: the next number word, roman
 * numeral or number; null for anything else, and after TEN and X.
 */
export function nextActName(name: string): string | null {
  const words = name.split(/\s+/).filter((word) => word !== "");
  if (words.length < 2 || words[words.length - 2]!.toUpperCase() !== "ACT") return null;
  const last = words[words.length - 1]!.toUpperCase();
  let next: string | undefined;
  if (/^\d+$/.test(last)) next = String(Number(last) + 1);
  else if (numberWords.includes(last)) next = numberWords[numberWords.indexOf(last) + 1];
  else if (romanNumerals.includes(last)) next = romanNumerals[romanNumerals.indexOf(last) + 1];
  if (next === undefined) return null;
  return [...words.slice(0, -1), next].join(" ").toUpperCase();
}

function distinct(names: readonly string[], exclude: ReadonlySet<string> = new Set()): string[] {
  const kept: string[] = [];
  for (const name of names) if (!exclude.has(name) && !kept.includes(name)) kept.push(name);
  return kept;
}

/** The act names offered in a new act at `at`. */
export function actSuggestions(elements: ElementSequence, at: number): string[] {
  const used = actsUsedBefore(elements, at);
  const latest = used[0];
  const first = latest === undefined || openers.has(latest) ? "ACT ONE" : nextActName(latest);
  return distinct([...(first ? [first] : []), ...actNames], new Set(used));
}

/** The texts offered in an end of act at `at`: the acts used, latest first, then the usual. */
export function endOfActSuggestions(elements: ElementSequence, at: number): string[] {
  const names = [...actsUsedBefore(elements, at), ...actNames];
  return distinct(names.map((name) => `END OF ${name}`));
}
