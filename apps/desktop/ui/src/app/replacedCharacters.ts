// The status line's note on characters a PDF draws as boxes because no installed font has them.

import { listText } from "./statusTexts";

/** "U+0378", the code point a character is shown by when no font draws it. */
function codePointName(character: string): string {
  const hex = character.codePointAt(0)!.toString(16).toUpperCase().padStart(4, "0");
  return `U+${hex}`;
}

/** The note after an export's status: empty when every character was drawn. */
export function replacedCharactersNote(replaced: string): string {
  const names = [...replaced].map(codePointName);
  if (names.length === 0) return "";
  const place = names.length === 1 ? "its place" : "their places";
  return ` No installed font has ${listText(names)}; the PDF shows a box in ${place}.`;
}
