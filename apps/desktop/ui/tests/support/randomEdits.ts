/**
 * Random edits of a script for the tests that compare what a plug-in keeps up to date with the
 * same thing worked out from scratch: typing, deleting (within and across elements), splitting,
 * joining, changing element types (by markup and by attribute), pasting several elements, bold,
 * and transactions of several such steps at once. A fixed seed gives the same edits every run.
 */

import type { Node } from "prosemirror-model";
import type { EditorState, Transaction } from "prosemirror-state";
import { elementsToEditorDoc } from "../../src/editor/convert/toEditor";
import { screenplaySchema } from "../../src/editor/schema";
import type { ElementType } from "../../src/model/elementTypes";
import { testElements, type TestElement } from "./editorTestState";
import type { Random } from "./seededRandom";

/** What the edits type and which types they give. */
export interface EditVocabulary {
  texts: readonly string[];
  types: readonly ElementType[];
  /** Elements a paste takes a stretch from. */
  clipboard: readonly TestElement[];
}

/** A random element of `doc` with its index and start. */
export function randomElement(doc: Node, random: Random) {
  const index = random.below(doc.childCount);
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
  return { index, pos, node: doc.child(index) };
}

/** A random position inside some element's text. */
function textPosition(doc: Node, random: Random): number {
  const { pos, node } = randomElement(doc, random);
  return pos + 1 + random.below(node.content.size + 1);
}

type Edit = (tr: Transaction, random: Random, vocabulary: EditVocabulary) => void;

const edits: Record<string, Edit> = {
  type(tr, random, { texts }) {
    tr.insertText(random.pick(texts), textPosition(tr.doc, random));
  },
  delete(tr, random) {
    const a = textPosition(tr.doc, random);
    tr.delete(a, Math.min(a + random.below(12), tr.doc.resolve(a).end()));
  },
  deleteAcross(tr, random) {
    // Into the next element or two, so that the script neither shrinks nor grows on the whole.
    const a = textPosition(tr.doc, random);
    const b = Math.min(a + 5 + random.below(40), tr.doc.content.size - 1);
    tr.delete(a, Math.max(a, b));
  },
  split(tr, random) {
    tr.split(textPosition(tr.doc, random));
  },
  join(tr, random) {
    const { index, pos } = randomElement(tr.doc, random);
    if (index > 0 && tr.doc.childCount > 1) tr.join(pos);
  },
  markup(tr, random, { types }) {
    const { pos, node } = randomElement(tr.doc, random);
    tr.setNodeMarkup(pos, undefined, { ...node.attrs, elementType: random.pick(types) });
  },
  attribute(tr, random, { types }) {
    const { pos } = randomElement(tr.doc, random);
    tr.setNodeAttribute(pos, "elementType", random.pick(types));
  },
  paste(tr, random, { clipboard }) {
    const source = elementsToEditorDoc(testElements(clipboard));
    const a = textPosition(source, random);
    const b = textPosition(source, random);
    const slice = source.slice(Math.min(a, b), Math.max(a, b));
    const at = textPosition(tr.doc, random);
    tr.replace(at, Math.min(at + random.below(4), tr.doc.resolve(at).end()), slice);
  },
  bold(tr, random) {
    const a = textPosition(tr.doc, random);
    tr.addMark(a, Math.min(a + 5, tr.doc.content.size - 1), screenplaySchema.marks.bold!.create());
  },
};

/** Splits and pastes come twice as often as joins and deletions across, keeping the length. */
const kinds = [...Object.keys(edits), "split", "paste"];

/**
 * A transaction of `state` with one random edit, or now and then two or three at once (as a
 * replace-all does).
 */
export function randomEdit(
  state: EditorState,
  random: Random,
  vocabulary: EditVocabulary,
): Transaction {
  const tr = state.tr;
  const count = random.next() < 0.15 ? 2 + random.below(2) : 1;
  for (let i = 0; i < count; i += 1) edits[random.pick(kinds)]!(tr, random, vocabulary);
  return tr;
}
