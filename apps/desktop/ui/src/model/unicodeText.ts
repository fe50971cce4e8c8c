/**
 * Unicode white space as the model rules use it, the same definition as the native unicode_text.
 *
 * "White space" is Unicode White_Space everywhere in the model: JavaScript's own `trim` set differs
 * in two characters (it takes U+FEFF and leaves U+0085), which would make the two sides disagree.
 */

/** Unicode White_Space, as the body of a regular-expression character class. */
export const whiteSpaceClass =
  "\\t\\n\\v\\f\\r \\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000";

const whiteSpaceCharacter = new RegExp(`^[${whiteSpaceClass}]$`);
const leadingWhiteSpace = new RegExp(`^[${whiteSpaceClass}]+`);
const trailingWhiteSpace = new RegExp(`[${whiteSpaceClass}]+$`);

/** True when `character` (one code point) is Unicode White_Space. */
export function isWhiteSpace(character: string): boolean {
  return whiteSpaceCharacter.test(character);
}

/** `text` without leading and trailing White_Space. */
export function trimWhiteSpace(text: string): string {
  return trimWhiteSpaceEnd(text.replace(leadingWhiteSpace, ""));
}

/** `text` without trailing White_Space. */
export function trimWhiteSpaceEnd(text: string): string {
  return text.replace(trailingWhiteSpace, "");
}
