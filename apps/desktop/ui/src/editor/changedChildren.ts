import type { Node } from "prosemirror-model";
import { changedSpan, type ChangedSpan } from "../model/changedSpan";

/**
 * The pair last compared: after an edit the conversion to the document, the notes, the caret's
 * format report and the page view all ask for the same two documents.
 */
let last: { before: Node; after: Node; span: ChangedSpan } | null = null;

/** The elements of `after` that an edit put in place of elements of `before` (see `changedSpan`). */
export function changedChildren(before: Node, after: Node): ChangedSpan {
  if (last?.before !== before || last.after !== after) {
    last = { before, after, span: changedSpan(before.content.content, after.content.content) };
  }
  return last.span;
}
