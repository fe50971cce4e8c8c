/**
 * What the completions read of the whole script, kept per editor state: every element's type
 * and text (a cue's speaker worked out once) and the speaker tallies. A transaction redoes only
 * the elements its steps touched.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import { changedElements } from "../changedElements";
import { elementTypeOf } from "../commands/caretElement";
import {
  speakerOf,
  speakerTallies,
  updateSpeakerTallies,
  type SpeakerTallies,
  type TypedText,
} from "./cues";

/** The elements of a document in order, and the tallies of their cues' speakers. */
export interface ElementIndex {
  elements: readonly TypedText[];
  speakers: SpeakerTallies;
}

function typedText(node: Node): TypedText {
  const type = elementTypeOf(node);
  const text = node.textContent;
  return type === "character" ? { type, text, speaker: speakerOf(text) } : { type, text };
}

/** The index of `doc`, built from scratch. */
export function indexElements(doc: Node): ElementIndex {
  const elements: TypedText[] = [];
  doc.forEach((node) => elements.push(typedText(node)));
  return { elements, speakers: speakerTallies(elements) };
}

/** `index` after `tr`, with the elements the transaction touched read again. */
export function updateIndex(index: ElementIndex, tr: Transaction): ElementIndex {
  const changed = changedElements(tr);
  if (!changed) return index;
  const { from, to, oldTo } = changed;
  const added: TypedText[] = [];
  for (let i = from; i < to; i += 1) added.push(typedText(tr.doc.child(i)));
  const elements = index.elements.slice();
  let removed: TypedText[];
  if (added.length === oldTo - from) {
    // The usual edit within elements: replaced in place, without moving the rest.
    removed = elements.slice(from, oldTo);
    added.forEach((entry, i) => (elements[from + i] = entry));
  } else {
    removed = elements.splice(from, oldTo - from, ...added);
  }
  return { elements, speakers: updateSpeakerTallies(index.speakers, removed, added) };
}
