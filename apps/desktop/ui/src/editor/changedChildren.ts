import type { Node } from "prosemirror-model";
import { changedSpan, type ChangedSpan } from "../model/changedSpan";

/** The elements of `after` that an edit put in place of elements of `before` (see `changedSpan`). */
export function changedChildren(before: Node, after: Node): ChangedSpan {
  return changedSpan(
    (i) => before.child(i),
    before.childCount,
    (i) => after.child(i),
    after.childCount,
  );
}
