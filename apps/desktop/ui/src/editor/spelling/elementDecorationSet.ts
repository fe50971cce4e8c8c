/**
 * A decoration set of the whole document put together from sets made for single elements, in
 * time that grows with the number of elements.
 *
 * `DecorationSet.create` and `add` compare every decoration given with every top-level element,
 * so a set with marks in most elements of a long script costs the square of its length. A set is
 * its own decorations plus, for each child holding some, the child's start, its end and the
 * child's own set (positions relative to the child's content); the top level is built in that form
 * here, from sets each made against its element alone. prosemirror-view keeps the constructor that
 * takes this form out of its types, hence the cast; the tests check the result against `create`.
 */

import type { Node } from "prosemirror-model";
import { DecorationSet } from "prosemirror-view";

/** The set's constructor: its own decorations, then start, end and set of each child. */
type SetOfParts = new (
  local: readonly never[],
  children: readonly (number | DecorationSet)[],
) => DecorationSet;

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
  if (children.length === 0) return DecorationSet.empty;
  return new (DecorationSet as unknown as SetOfParts)([], children);
}
