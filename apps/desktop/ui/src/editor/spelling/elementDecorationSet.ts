/**
 * A decoration set of the whole document put together from sets made for single elements, in
 * time that grows with the number of elements, and such a set carried over an edit that replaced
 * some elements, in time that grows with the number of elements holding decorations.
 *
 * `DecorationSet.create` and `add` compare every decoration given with every top-level element,
 * so a set with marks in most elements of a long script costs the square of its length. A set is
 * its own decorations plus, for each child holding some, the child's start, its end and the
 * child's own set (positions relative to the child's content); the top level is built in that form
 * here, from sets each made against its element alone. prosemirror-view keeps the constructor that
 * takes this form out of its types (see prosemirrorInternals.ts); the tests check the result
 * against `create`.
 */

import type { Node } from "prosemirror-model";
import { DecorationSet } from "prosemirror-view";
import { DecorationSetOfParts, decorationSetParts } from "../prosemirrorInternals";

function setOfParts(children: readonly (number | DecorationSet)[]): DecorationSet {
  if (children.length === 0) return DecorationSet.empty;
  return new DecorationSetOfParts([], children);
}

/** The start of element `index` of `doc`. */
function elementStart(doc: Node, index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
  return pos;
}

/**
 * The set holding, for each top-level element of `doc`, the decorations of `setOf(index)`: a set
 * built against that element (`DecorationSet.create(element, …)`, positions counted from the
 * start of its content).
 */
export function elementDecorationSet(
  doc: Node,
  setOf: (index: number) => DecorationSet,
): DecorationSet {
  const children: (number | DecorationSet)[] = [];
  doc.forEach((node, pos, index) => {
    const set = setOf(index);
    if (set !== DecorationSet.empty) children.push(pos, pos + node.nodeSize, set);
  });
  return setOfParts(children);
}

/**
 * `set`, made by `elementDecorationSet` for `before`, after elements `from` to `oldTo` (exclusive)
 * of `before` became elements `from` to `newTo` of `after`: the sets of the elements before them
 * kept where they are, those of the elements after them moved by the change in size, and the
 * replaced elements' sets taken from `setOf(index)` (indexes of `after`).
 */
export function replacedElementSets(
  set: DecorationSet,
  before: Node,
  after: Node,
  change: { from: number; oldTo: number; newTo: number },
  setOf: (index: number) => DecorationSet,
): DecorationSet {
  const start = elementStart(after, change.from);
  let oldEnd = start;
  for (let i = change.from; i < change.oldTo; i += 1) oldEnd += before.child(i).nodeSize;
  const children: (number | DecorationSet)[] = [];
  const old = decorationSetParts(set).children;
  let at = 0;
  for (; at < old.length && (old[at + 1] as number) <= start; at += 3) {
    children.push(old[at]!, old[at + 1]!, old[at + 2]!);
  }
  let pos = start;
  for (let i = change.from; i < change.newTo; i += 1) {
    const node = after.child(i);
    const own = setOf(i);
    if (own !== DecorationSet.empty) children.push(pos, pos + node.nodeSize, own);
    pos += node.nodeSize;
  }
  const shift = pos - oldEnd;
  for (; at < old.length; at += 3) {
    if ((old[at] as number) < oldEnd) continue;
    children.push((old[at] as number) + shift, (old[at + 1] as number) + shift, old[at + 2]!);
  }
  return setOfParts(children);
}
