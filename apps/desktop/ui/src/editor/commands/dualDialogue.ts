/**
 * Pairing two neighbouring speeches as dual dialogue, and reading where the caret's speech
 * stands. A pair is marked by the `dualDialogue` flag on the cue of its second speech; the
 * pairing rule itself is the model's (`pairDualDialogue`).
 */

import type { Node } from "prosemirror-model";
import type { Command, EditorState } from "prosemirror-state";
import { pairDualDialogue, speechBlockEnd, type DualSide } from "../../model/cues";
import type { ElementType } from "../../model/elementTypes";
import { elementTypeOf } from "./caretElement";

/** One element as the pairing rule reads it, with its position in the document. */
interface SpeechEntry {
  type: ElementType;
  dual_dialogue: boolean;
  pos: number;
}

const entriesCache = new WeakMap<Node, SpeechEntry[]>();

/** The elements of a document with their types and dual flags, computed once per document. */
function speechEntries(doc: Node): SpeechEntry[] {
  let entries = entriesCache.get(doc);
  if (!entries) {
    const list: SpeechEntry[] = [];
    doc.forEach((node, pos) => {
      list.push({
        type: elementTypeOf(node),
        dual_dialogue: node.attrs.dualDialogue === true,
        pos,
      });
    });
    entries = list;
    entriesCache.set(doc, entries);
  }
  return entries;
}

const sidesCache = new WeakMap<Node, DualSide[]>();

function dualSides(doc: Node): DualSide[] {
  let sides = sidesCache.get(doc);
  if (!sides) {
    sides = pairDualDialogue(speechEntries(doc));
    sidesCache.set(doc, sides);
  }
  return sides;
}

function isSpeechPart(type: ElementType | undefined): boolean {
  return type === "dialogue" || type === "parenthetical" || type === "lyrics";
}

/**
 * The speech holding the element at `index`: its cue's index and the index just after it, or
 * null when the element is not part of a speech.
 */
export function speechBlockAt(
  entries: readonly { type: ElementType }[],
  index: number,
): { start: number; end: number } | null {
  let start = index;
  while (start > 0 && isSpeechPart(entries[start]?.type)) start -= 1;
  const end = speechBlockEnd(entries, start);
  return end !== null && end > index ? { start, end } : null;
}

/** The index of the last element starting before the selection's start. */
function caretIndex(entries: readonly SpeechEntry[], from: number): number {
  let low = 0;
  let high = entries.length - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (entries[middle]!.pos < from) low = middle;
    else high = middle - 1;
  }
  return low;
}

/** Where the caret's speech stands: its block and its side in a pair, or null outside a speech. */
export function caretSpeech(
  state: EditorState,
): { start: number; end: number; side: DualSide } | null {
  const entries = speechEntries(state.doc);
  const index = caretIndex(entries, state.selection.from);
  const block = speechBlockAt(entries, index);
  return block ? { ...block, side: dualSides(state.doc)[index] ?? null } : null;
}

/**
 * The cue whose flag the toggle changes and its new value, or null when nothing applies. The
 * caret's speech leaves its pair when it has one; otherwise it pairs with the next speech when
 * the selection reaches into it, else with the speech before it, else with the next speech.
 */
export function dualDialogueTarget(state: EditorState): { pos: number; value: boolean } | null {
  const entries = speechEntries(state.doc);
  const sides = dualSides(state.doc);
  const speech = caretSpeech(state);
  if (!speech) return null;
  const { start, end, side } = speech;
  if (side === "right") return { pos: entries[start]!.pos, value: false };
  if (side === "left") return { pos: entries[end]!.pos, value: false };

  const nextEnd = end < entries.length ? speechBlockEnd(entries, end) : null;
  const next = nextEnd !== null && sides[end] === null ? end : null;
  if (next !== null && state.selection.to > entries[next]!.pos) {
    return { pos: entries[next]!.pos, value: true };
  }
  let previous = start - 1;
  while (previous > 0 && isSpeechPart(entries[previous]?.type)) previous -= 1;
  if (previous >= 0 && speechBlockEnd(entries, previous) === start && sides[previous] === null) {
    return { pos: entries[start]!.pos, value: true };
  }
  return next !== null ? { pos: entries[next]!.pos, value: true } : null;
}

/**
 * Pairs the caret's speech with a neighbouring one as dual dialogue, or takes it out of its pair.
 * Does not apply when the caret is not in a speech next to another unpaired speech.
 */
export const toggleDualDialogue: Command = (state, dispatch) => {
  const target = dualDialogueTarget(state);
  if (!target) return false;
  dispatch?.(state.tr.setNodeAttribute(target.pos, "dualDialogue", target.value).scrollIntoView());
  return true;
};
