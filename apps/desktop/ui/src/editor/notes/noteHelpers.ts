/**
 * Helpers over the document's notes for the notes panel: the text a note covers, notes in script
 * order, and the scene an element lies in.
 */

import type { ScreenplayElement, TovikNote } from "../../model/document";
import { editorTextOf } from "../textPositions";

/**
 * The text note `note` covers: the index of its first element and the covered text of each
 * element, joined by one blank; null when the anchor is not found or does not fit the text.
 */
export function noteSpans(
  elements: readonly ScreenplayElement[],
  note: TovikNote,
): { index: number; text: string } | null {
  const from = note.anchor?.from;
  const to = note.anchor?.to;
  const start = elements.findIndex((element) => element.id === from?.element_id);
  const end = elements.findIndex((element) => element.id === to?.element_id);
  if (start < 0 || end < 0 || end < start) return null;
  if (start === end && to!.offset < from!.offset) return null;
  const pieces: string[] = [];
  for (let i = start; i <= end; i += 1) {
    const points = Array.from(editorTextOf(elements[i]!));
    const first = i === start ? from!.offset : 0;
    const last = i === end ? to!.offset : points.length;
    if (first > points.length || last > points.length) return null;
    pieces.push(points.slice(first, last).join(""));
  }
  return { index: start, text: pieces.join(" ") };
}

/** `notes` by the index of their start element (missing ones last), then by start offset. */
export function sortNotesByPosition(
  elements: readonly ScreenplayElement[],
  notes: readonly TovikNote[],
): TovikNote[] {
  const indexOf = new Map(elements.map((element, index) => [element.id, index]));
  const key = (note: TovikNote) =>
    indexOf.get(note.anchor?.from?.element_id ?? "") ?? Number.POSITIVE_INFINITY;
  return [...notes].sort(
    (a, b) => key(a) - key(b) || (a.anchor?.from?.offset ?? 0) - (b.anchor?.from?.offset ?? 0),
  );
}

/** The index of the scene element `index` lies in: scene headings among 0 … index, minus one. */
export function sceneIndexAt(elements: readonly ScreenplayElement[], index: number): number {
  let headings = 0;
  for (let i = 0; i <= index && i < elements.length; i += 1) {
    if (elements[i]!.type === "scene_heading") headings += 1;
  }
  return headings - 1;
}
