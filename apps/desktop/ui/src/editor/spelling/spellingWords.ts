/**
 * The word rules of spell checking: what a word is, which words are never checked (names,
 * abbreviations of the trade, words in capitals outside headings), and the case of suggestions.
 */

import type { ElementType } from "../../model/elementTypes";
import { timesOfDay } from "../autocomplete/lists";

/** A word of a text with its UTF-16 offsets. */
export interface FoundWord {
  word: string;
  from: number;
  to: number;
}

/** What a word is made of: letters, marks and digits, joined by apostrophes. */
const letters = "\\p{L}\\p{M}\\p{N}";
const apostrophes = "'\\u2019";
const wordPattern = new RegExp(`[${letters}]+(?:[${apostrophes}][${letters}]+)*`, "gu");
const wordCharacter = new RegExp(`[${letters}${apostrophes}]`, "u");

/**
 * Whether the UTF-16 unit at `at` of `text` can belong to a word: a letter, mark, digit or
 * apostrophe, or half of a pair (which is never split from its other half).
 */
export function inWord(text: string, at: number): boolean {
  const code = text.charCodeAt(at);
  return (code >= 0xd800 && code <= 0xdfff) || wordCharacter.test(text[at]!);
}

/**
 * The words of `text`, as `findWords` finds them, that start at `from` or later and before
 * `until`.
 */
export function* wordsBetween(text: string, from = 0, until = text.length): Generator<FoundWord> {
  const pattern = new RegExp(wordPattern);
  pattern.lastIndex = from;
  for (let m = pattern.exec(text); m !== null && m.index < until; m = pattern.exec(text)) {
    yield { word: m[0], from: m.index, to: m.index + m[0].length };
  }
}

/** Runs of letters, marks and digits joined by single straight or curly apostrophes. */
export function findWords(text: string): FoundWord[] {
  return [...wordsBetween(text)];
}

/** `text` with every curly apostrophe made straight. */
export function straightenApostrophes(text: string): string {
  return text.replace(/[\u2019\u2018]/g, "'");
}

const tradeWords = new Set(
  "int ext est contd cont'd vo os oc pov mos intercut prelap fx sfx vfx ecu ots bg fg".split(" "),
);
/** The words of the heading's times of day ("moments later" gives two), in lower case. */
const timeOfDayWords = new Set(timesOfDay.flatMap((time) => time.toLowerCase().split(" ")));
/** A heading's separator: a run of hyphens or dashes with whitespace on both sides. */
const headingSeparator = /\s[-\u2013\u2014]+\s/g;
const capitalsAllowed = new Set<string>([
  "scene_heading",
  "transition",
  "shot",
  "new_act",
  "end_of_act",
]);

/**
 * The words normalised so far. The spelling pass normalises every word of the script, most of
 * them many times over, and the locale's lower case is an expensive call in the desktop window's
 * engine (some ten times a lookup here); emptied when full, so a long session stays bounded.
 */
const normalized = new Map<string, string>();
const normalizedLimit = 50_000;

/** The form every word list compares: straight apostrophes, lower case by the locale's rules. */
export function normalizeWord(word: string): string {
  let key = normalized.get(word);
  if (key === undefined) {
    if (normalized.size >= normalizedLimit) normalized.clear();
    key = straightenApostrophes(word).toLocaleLowerCase();
    normalized.set(word, key);
  }
  return key;
}

/** The lower-case words of the cue texts, parenthesised parts and "^" removed. */
export function characterNameWords(cues: readonly string[]): Set<string> {
  const words = new Set<string>();
  for (const cue of cues) {
    const name = straightenApostrophes(cue.replace(/\([^)]*\)/g, " ").replace(/\^/g, " "));
    for (const { word } of findWords(name)) words.add(normalizeWord(word));
  }
  return words;
}

/** The cue name words a check consults. */
export interface NameWords {
  has(word: string): boolean;
}

/**
 * Whether `found` in `text` of an element of `type` is checked: "skip", or its lower-case key
 * and whether it is left unchecked only because the cue names in `names` hold it.
 */
export function wordVerdict(
  found: FoundWord,
  text: string,
  type: ElementType,
  names: NameWords,
): "skip" | { key: string; named: boolean } {
  const { word, from, to } = found;
  if (type === "character") return "skip";
  if (Array.from(word).length < 2 || /\p{N}/u.test(word)) return "skip";
  const before = text[from - 1] ?? "";
  const after = text[to] ?? "";
  if (before === "@" || before === "/" || after === "@" || after === "/") return "skip";
  if (after === "." && /\p{L}/u.test(text[to + 1] ?? "")) return "skip";
  if (before === "." && /\p{L}/u.test(text[from - 2] ?? "")) return "skip";
  const key = normalizeWord(word);
  if (tradeWords.has(key)) return "skip";
  if (names.has(key)) return { key, named: true };
  if (type === "scene_heading" && timeOfDayWords.has(key)) {
    const separators = [...text.matchAll(headingSeparator)];
    const last = separators.at(-1);
    if (last && from >= last.index + last[0].length) return "skip";
  }
  if (key.endsWith("'s") && names.has(key.slice(0, -2))) return { key, named: true };
  const capitals = word === word.toUpperCase() && word !== word.toLowerCase();
  return capitals && !capitalsAllowed.has(type) ? "skip" : { key, named: false };
}

/** Whether `found` in `text` of an element of `type` is to be checked. */
export function isCheckableWord(
  found: FoundWord,
  text: string,
  type: ElementType,
  names: NameWords,
): boolean {
  const verdict = wordVerdict(found, text, type, names);
  return verdict !== "skip" && !verdict.named;
}

/** `suggestion` in the case of `word`: all capitals, or a capital first letter. */
export function matchWordCase(word: string, suggestion: string): string {
  const letters = Array.from(word);
  if (letters.length > 1 && word === word.toUpperCase() && word !== word.toLowerCase()) {
    return suggestion.toUpperCase();
  }
  const first = letters[0] ?? "";
  const startsCapital = first !== first.toLowerCase();
  const suggestionFirst = Array.from(suggestion)[0] ?? "";
  if (startsCapital && suggestionFirst !== suggestionFirst.toUpperCase()) {
    return suggestionFirst.toUpperCase() + suggestion.slice(suggestionFirst.length);
  }
  return suggestion;
}
