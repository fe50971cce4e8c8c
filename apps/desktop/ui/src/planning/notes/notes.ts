/**
 * The notes panel's rules: a note's display colour and how the style sheet may draw it, which
 * notes show under the panel's search, colour filter and resolved switch, and where a note sits.
 */

import { beatColors, isBeatColor, type BeatColor } from "../../kit/beatColors";
import { noteSpans, sceneIndexAt, sortNotesByPosition } from "../../editor/notes/noteHelpers";
import { isHexColor } from "../../model/colors";
import type { ScreenplayElement, TovikNote } from "../../model/document";
import { trimWhiteSpace } from "../../model/unicodeText";

/** A note's display colour: its own, or yellow. */
export function noteColor(note: Pick<TovikNote, "color">): string {
  return typeof note.color === "string" && note.color !== "" ? note.color : "yellow";
}

/**
 * What `--note-color` may hold for a stored colour: a board colour's variable, a checked
 * "#rrggbb", else yellow's variable.
 */
export function noteColorCss(color: string): string {
  if (isBeatColor(color)) return `var(--beat-${color})`;
  return isHexColor(color) ? color : "var(--beat-yellow)";
}

/** The panel's choices. */
interface NotesFilter {
  search: string;
  color: BeatColor | null;
  showResolved: boolean;
  /** A note that stays shown even when resolved. */
  focusId: string | null;
}

/** The panel's view of the notes: in script order, what shows, the counts and colours in use. */
export function notesView(
  elements: readonly ScreenplayElement[],
  notes: readonly TovikNote[],
  filter: NotesFilter,
) {
  const sorted = sortNotesByPosition(elements, notes);
  const resolvedCount = sorted.filter((note) => note.resolved === true).length;
  const used = new Set(sorted.map(noteColor));
  const usedColors = beatColors.filter((color) => used.has(color));
  const needle = trimWhiteSpace(filter.search).toLocaleLowerCase();
  const shown = sorted.filter((note) => {
    if (note.resolved === true && !filter.showResolved && note.id !== filter.focusId) return false;
    if (filter.color && noteColor(note) !== filter.color) return false;
    if (needle === "") return true;
    const covered = noteSpans(elements, note)?.text ?? "";
    return (
      String(note.text ?? "")
        .toLocaleLowerCase()
        .includes(needle) || covered.toLocaleLowerCase().includes(needle)
    );
  });
  return { shown, resolvedCount, openCount: sorted.length - resolvedCount, usedColors };
}

/** One scene of the scene list as the cards name it. */
export interface NoteScene {
  number?: string;
  label: string;
}

/** Where a note sits ("Sc. 3 · INT. KITCHEN") and the text it covers, or null without a valid anchor. */
export function notePlace(
  elements: readonly ScreenplayElement[],
  scenes: readonly NoteScene[],
  note: TovikNote,
): { place: string; covered: string | null } {
  const spans = noteSpans(elements, note);
  if (!spans) return { place: "Before the first scene", covered: null };
  const index = sceneIndexAt(elements, spans.index);
  const scene = index >= 0 ? scenes[index] : undefined;
  return {
    place: scene ? `Sc. ${scene.number ?? index + 1} · ${scene.label}` : "Before the first scene",
    covered: spans.text,
  };
}
