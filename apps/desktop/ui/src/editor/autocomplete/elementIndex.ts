/**
 * What the completions read of the whole script, kept per editor state: every element's type
 * and text (a cue's speaker worked out once) and the speaker tallies. A transaction redoes only
 * the elements its steps touched.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import { elementTypeOf } from "../commands/caretElement";
import { touchedElements, type TouchedElements } from "../plugins/touchedElements";
import {
  speakerOf,
  speakerTallies,
  updateSpeakerTallies,
  type SpeakerTallies,
  type TypedText,
} from "./cues";
import { ElementList } from "./elementList";

/** The elements of a document in order, and the tallies of their cues' speakers. */
export interface ElementIndex {
  elements: ElementList;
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
  return { elements: ElementList.of(elements), speakers: speakerTallies(elements) };
}

/**
 * `index` after `tr`, with the elements the transaction touched read again; `changed` is what
 * `touchedElements` tells of `tr`.
 */
export function updateIndex(
  index: ElementIndex,
  tr: Transaction,
  changed: TouchedElements | null = touchedElements([tr], tr.before, tr.doc),
): ElementIndex {
  if (!changed) return index;
  const { from, oldTo, newTo } = changed;
  const added: TypedText[] = [];
  for (let i = from; i < newTo; i += 1) added.push(typedText(tr.doc.child(i)));
  const removed = index.elements.slice(from, oldTo);
  return {
    elements: index.elements.replace(from, oldTo, added),
    speakers: updateSpeakerTallies(index.speakers, removed, added),
  };
}
