import type { Node } from "prosemirror-model";

/** Where element `index` of `doc` starts (the document's size for an index past its end). */
export function elementPosition(doc: Node, index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
  return pos;
}
