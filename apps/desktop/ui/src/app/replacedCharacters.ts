// The status line's note on characters a PDF draws as boxes because no installed font has them.

import type { BrevaneDocument } from "../model/document";
import { listText } from "./statusTexts";
import type { AppBridge } from "./appState";
import type { ExportRequest } from "./commandRecords";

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

/**
 * A character outside Latin-1 and the rest of the Windows Latin repertoire (curly quotes, dashes,
 * the euro sign…), which every screenplay face and the standard Courier faces have.
 */
const beyondScreenplayFaces =
  /[^\u0000-\u00ff\u0152\u0153\u0160\u0161\u0178\u017d\u017e\u0192\u02c6\u02dc\u2013\u2014\u2018-\u201a\u201c-\u201e\u2020-\u2022\u2026\u2030\u2039\u203a\u20ac\u2122]/u;

/** True when the document holds a character a screenplay face may lack: only then can its PDF draw boxes. */
export function mayDrawBoxes(document: BrevaneDocument): boolean {
  return beyondScreenplayFaces.test(JSON.stringify(document));
}

/**
 * The note on the boxes of the PDF `options` make of `document`: asked of the host only when the
 * document may draw boxes; empty when it cannot or the host cannot tell.
 */
export async function replacedCharactersNoteFor(
  bridge: AppBridge,
  document: BrevaneDocument,
  options: ExportRequest,
): Promise<string> {
  if (!mayDrawBoxes(document)) return "";
  try {
    return replacedCharactersNote(
      await bridge.invoke("pdf_replaced_characters", { document, options }),
    );
  } catch {
    return "";
  }
}
