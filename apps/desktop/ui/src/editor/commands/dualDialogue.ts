/**
 * Pairing two neighbouring speeches as dual dialogue, and reading where the caret's speech
 * stands. A pair is marked by the `dualDialogue` flag on the cue of its second speech; the
 * pairing rule itself is the model's (`pairDualDialogue`).
 */

import type { Command, EditorState } from "prosemirror-state";
import { pairDualDialogue, speechBlockEnd, type DualSide } from "../../model/cues";
import type { ElementType } from "../../model/elementTypes";
import { elementPosition } from "../elementPosition";
import { elementShape, selectionElementIndex, type ShapeEntry } from "./elementShape";

const sidesCache = new WeakMap<readonly ShapeEntry[], DualSide[]>();

/** The dual-dialogue side of every element, computed once per shape. */
function dualSides(shape: readonly ShapeEntry[]): DualSide[] {
  let sides = sidesCache.get(shape);
  if (!sides) {
    sides = pairDualDialogue(shape);
    sidesCache.set(shape, sides);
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
function speechBlockAt(
  entries: readonly { type: ElementType }[],
  index: number,
): { start: number; end: number } | null {
  let start = index;
  while (start > 0 && isSpeechPart(entries[start]?.type)) start -= 1;
  const end = speechBlockEnd(entries, start);
  return end !== null && end > index ? { start, end } : null;
}

/** Where the caret's speech stands: its block and its side in a pair, or null outside a speech. */
export function caretSpeech(
  state: EditorState,
): { start: number; end: number; side: DualSide } | null {
  const shape = elementShape(state.doc);
  const index = Math.max(selectionElementIndex(state), 0);
  const block = speechBlockAt(shape, index);
  return block ? { ...block, side: dualSides(shape)[index] ?? null } : null;
}

/**
 * The cue whose flag the toggle changes and its new value, or null when nothing applies. The
 * caret's speech leaves its pair when it has one; otherwise it pairs with the next speech when
 * the selection reaches into it, else with the speech before it, else with the next speech.
 */
export function dualDialogueTarget(state: EditorState): { pos: number; value: boolean } | null {
  const shape = elementShape(state.doc);
  const sides = dualSides(shape);
  const speech = caretSpeech(state);
  if (!speech) return null;
  const { start, end, side } = speech;
  const at = (index: number, value: boolean) => ({
    pos: elementPosition(state.doc, index),
    value,
  });
  if (side === "right") return at(start, false);
  if (side === "left") return at(end, false);

  const nextEnd = end < shape.length ? speechBlockEnd(shape, end) : null;
  const next = nextEnd !== null && sides[end] === null ? end : null;
  if (next !== null && state.selection.to > elementPosition(state.doc, next)) {
    return at(next, true);
  }
  let previous = start - 1;
  while (previous > 0 && isSpeechPart(shape[previous]?.type)) previous -= 1;
  if (previous >= 0 && speechBlockEnd(shape, previous) === start && sides[previous] === null) {
    return at(start, true);
  }
  return next !== null ? at(next, true) : null;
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
