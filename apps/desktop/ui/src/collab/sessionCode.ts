/**
 * Reading and showing session codes. The canonical form "BV-7K2Q-M9XH" is what the service
 * issues and what a guest joins with; the raw form (the 8 alphabet characters alone) lives only
 * inside the Collaborate dialog's code input, shown hyphenated after the fourth character.
 */

import {
  canonicalSessionCode,
  sessionCodeAlphabet,
  sessionCodeLength,
  sessionCodePrefix,
} from "./signalingProtocol";

const prefixLetters = sessionCodePrefix.slice(0, 2);

/** Crockford's reading rule: O reads as 0, I and L as 1. */
const readAlikes = (text: string): string => text.replace(/O/g, "0").replace(/[IL]/g, "1");

/** Any typed text -> the canonical code, or null when it holds no valid code. */
export function normalizeSessionCode(text: string): string | null {
  let code = text.toUpperCase().replace(/[\s-]/g, "");
  if (code.length === sessionCodeLength + 2 && code.startsWith(prefixLetters)) code = code.slice(2);
  code = readAlikes(code);
  if (code.length !== sessionCodeLength) return null;
  for (const char of code) if (!sessionCodeAlphabet.includes(char)) return null;
  return canonicalSessionCode(code);
}

/** The code characters of a text: letters and digits, upper case, look-alikes read as digits. */
const codeCharacters = (text: string): string =>
  readAlikes(text.toUpperCase().replace(/[^0-9A-Z]/g, ""));

/**
 * Text -> the raw code of at most 8 characters (a "U" stays; the dialog's check refuses it).
 * More than 8 characters beginning with the prefix's letters are a code typed as it reads,
 * "BV-" included: the prefix goes.
 */
export function compactSessionCode(text: string): string {
  return typedSessionCode(text, 0).raw;
}

/**
 * What the code field holds after an edit of its whole text: the raw code (as
 * `compactSessionCode`) and the caret, given in the text, as a position in the raw code.
 */
export function typedSessionCode(text: string, caret: number): { raw: string; caret: number } {
  const all = codeCharacters(text);
  const drop = all.length > sessionCodeLength && all.startsWith(prefixLetters) ? 2 : 0;
  const raw = all.slice(drop, drop + sessionCodeLength);
  const before = codeCharacters(text.slice(0, caret)).length - drop;
  return { raw, caret: Math.min(Math.max(before, 0), raw.length) };
}

// "BV", each letter possibly spaced, then two groups of four split by white space or hyphens,
// the second not running on into another letter or digit.
const pastedCode = /b\s*v[\s-]*([0-9a-z]{4})[\s-]*([0-9a-z]{4})(?![0-9a-z])/i;

/** Pasted text -> the raw code it most likely holds, at most 8 characters. */
export function findSessionCode(text: string): string {
  const match = pastedCode.exec(text);
  if (match) return compactSessionCode(match[1]! + match[2]!);
  let rest = text.toUpperCase().replace(/[^0-9A-Z]/g, "");
  if (rest.length > sessionCodeLength && rest.startsWith(prefixLetters)) rest = rest.slice(2);
  return compactSessionCode(rest);
}

/** The raw characters with "-" after the fourth when there are more than four. */
export function hyphenateSessionCode(raw: string): string {
  return raw.length > 4 ? `${raw.slice(0, 4)}-${raw.slice(4)}` : raw;
}

/** A caret position in the hyphenated text -> the same place in the raw code. */
export const codeCaretToRaw = (position: number): number =>
  position > 4 ? position - 1 : position;

/** A caret position in the raw code -> the same place in the hyphenated text. */
export const codeCaretToDisplay = (position: number): number =>
  position > 4 ? position + 1 : position;
