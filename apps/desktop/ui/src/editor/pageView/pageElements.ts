/**
 * The paginator's input read from the editor's document: one entry per element node, kept per
 * node (nodes never change), and each element's position. After an edit only the nodes the edit
 * replaced are read again.
 */

import type { Node } from "prosemirror-model";
import type { PaginationElement } from "../../pagination";
import { changedChildren } from "../changedChildren";
import { isElementType, type ElementType } from "../../model/elementTypes";

/** The element type of an element node; an unknown one reads as action. */
export function typeOf(node: Node): ElementType {
  const type: unknown = node.attrs.elementType;
  return isElementType(type) ? type : "action";
}

const entries = new WeakMap<Node, PaginationElement>();

function paginationElementOf(node: Node): PaginationElement {
  const known = entries.get(node);
  if (known) return known;
  const element: PaginationElement = { type: typeOf(node), text: node.textContent };
  const attrs = node.attrs;
  if (attrs.dualDialogue === true) element.dual_dialogue = true;
  if (Array.isArray(attrs.pageLocks) && attrs.pageLocks.length > 0) {
    element.page_locks = attrs.pageLocks;
  }
  if (attrs.pageBreak === true) element.starts_new_page = true;
  const image: unknown = attrs.image;
  if (image && typeof image === "object" && "height" in image) {
    const height = Number((image as { height: unknown }).height);
    element.image = { height: Number.isFinite(height) ? height : 0 };
  }
  entries.set(node, element);
  return element;
}

/** The paginator's input for a document, with its element positions. */
export interface PageElements {
  doc: Node;
  elements: PaginationElement[];
  positions: number[];
}

/** The paginator's input for `doc`, one entry per element, and each element's position. */
export function paginationElementsOf(doc: Node): PageElements {
  const elements: PaginationElement[] = [];
  const positions: number[] = [];
  doc.forEach((node, pos) => {
    elements.push(paginationElementOf(node));
    positions.push(pos);
  });
  return { doc, elements, positions };
}

/** `paginationElementsOf(doc)`, reusing `earlier` (of a document before an edit). */
export function paginationElementsAfter(earlier: PageElements | null, doc: Node): PageElements {
  if (!earlier) return paginationElementsOf(doc);
  const before = earlier.doc;
  const { from, endOld, endNew } = changedChildren(before, doc);
  // Both lists are filled in place at their final length, once per keystroke.
  const elements = new Array<PaginationElement>(doc.childCount);
  const positions = new Array<number>(doc.childCount);
  for (let i = 0; i < from; i += 1) {
    elements[i] = earlier.elements[i]!;
    positions[i] = earlier.positions[i]!;
  }
  let pos = from > 0 ? positions[from - 1]! + doc.child(from - 1).nodeSize : 0;
  for (let i = from; i < endNew; i += 1) {
    const node = doc.child(i);
    elements[i] = paginationElementOf(node);
    positions[i] = pos;
    pos += node.nodeSize;
  }
  const shift = doc.content.size - before.content.size;
  for (let i = endOld; i < before.childCount; i += 1) {
    elements[endNew + i - endOld] = earlier.elements[i]!;
    positions[endNew + i - endOld] = earlier.positions[i]! + shift;
  }
  return { doc, elements, positions };
}
