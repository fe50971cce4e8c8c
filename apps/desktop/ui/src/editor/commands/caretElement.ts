/**
 * Finding the element a command acts on: the element that holds the start of the selection.
 */

import type { Node } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { elementNodeType } from "../schema";

/** An element node with its position (just before it) and its index in the script. */
interface ElementAt {
  node: Node;
  pos: number;
  index: number;
}

/** The element holding the selection's start, or null when the selection starts outside one. */
export function caretElement(state: EditorState): ElementAt | null {
  const { $from } = state.selection;
  if ($from.depth < 1 || $from.node(1).type !== elementNodeType) return null;
  return { node: $from.node(1), pos: $from.before(1), index: $from.index(0) };
}

/** The type of an element node; an unknown type counts as action. */
export function elementTypeOf(node: Node): ElementType {
  const type: unknown = node.attrs.elementType;
  return isElementType(type) ? type : "action";
}

/** The rule that names the element type Enter creates after an element of a given type. */
export type NextElementRule = (type: ElementType) => ElementType;
