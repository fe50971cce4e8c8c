/**
 * Enter, Mod-Enter and the page-break part of Backspace: how a writer moves on to the next
 * element and where pages are forced to start.
 *
 * The type of the new element comes from the next-element rule of the document's formats. The
 * part of a split element after the caret is a new element with a fresh id; the part before
 * keeps the element's id and attributes, so scene numbers, locks and kept data stay where they
 * were.
 */

import type { Node } from "prosemirror-model";
import { TextSelection, type Command, type Transaction } from "prosemirror-state";
import { canSplit } from "prosemirror-transform";
import { elementNodeType } from "../schema";
import { openElementMenu } from "../elementMenu/elementMenuPlugin";
import { caretElement, elementTypeOf, type NextElementRule } from "./caretElement";

/** A new empty element of `type` with a fresh id and the given further attributes. */
function newElementNode(type: string, attrs: Record<string, unknown> = {}): Node {
  return elementNodeType.create({ ...attrs, id: crypto.randomUUID(), elementType: type });
}

/** The transaction with the selection deleted, or a fresh one when it is empty. */
function withoutSelection(tr: Transaction): Transaction {
  return tr.selection.empty ? tr : tr.deleteSelection();
}

/**
 * Enter. In an empty element with an empty selection it opens the element popup. Otherwise the
 * selection is deleted; at the very start of a non-empty element an element of the same type is
 * put before it (taking over its page break) and the caret stays; anywhere else the element is
 * split at the caret and the part after it becomes an element of the next type, the caret at its
 * start.
 */
export function splitElementCommand(nextElement: NextElementRule): Command {
  return (state, dispatch, view) => {
    const element = caretElement(state);
    if (element && state.selection.empty && element.node.content.size === 0) {
      return openElementMenu(state, dispatch, view);
    }
    if (!element || state.selection.$from.parent.type !== elementNodeType) return false;
    const type = elementTypeOf(element.node);
    const tr = withoutSelection(state.tr);
    const $caret = tr.selection.$from;
    const current = $caret.parent;
    if ($caret.parentOffset === 0 && current.content.size > 0) {
      const before = $caret.before();
      const inserted = newElementNode(type, { pageBreak: current.attrs.pageBreak === true });
      tr.insert(before, inserted);
      if (current.attrs.pageBreak === true) {
        tr.setNodeAttribute(before + inserted.nodeSize, "pageBreak", false);
      }
      tr.setSelection(TextSelection.create(tr.doc, before + inserted.nodeSize + 1));
    } else {
      const typesAfter = [
        { type: elementNodeType, attrs: newElementNode(nextElement(type)).attrs },
      ];
      if (!canSplit(tr.doc, $caret.pos, 1, typesAfter)) return false;
      tr.split($caret.pos, 1, typesAfter);
      tr.setSelection(TextSelection.create(tr.doc, $caret.pos + 2));
    }
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}

/**
 * Mod-Enter: the selection is deleted; at the start of an element that element starts a new
 * page; inside its text the element is split and the part after the caret, of the same type,
 * starts one; at its end the following element starts one, or a new element of the next type is
 * appended to start it. The caret goes to the start of the element that starts the page.
 */
export function pageBreakCommand(nextElement: NextElementRule): Command {
  return (state, dispatch) => {
    const element = caretElement(state);
    if (!element || state.selection.$from.parent.type !== elementNodeType) return false;
    const type = elementTypeOf(element.node);
    const tr = withoutSelection(state.tr);
    const $caret = tr.selection.$from;
    let target: number;
    if ($caret.parentOffset === 0) {
      target = $caret.before();
      tr.setNodeAttribute(target, "pageBreak", true);
    } else if ($caret.parentOffset < $caret.parent.content.size) {
      const typesAfter = [
        { type: elementNodeType, attrs: newElementNode(type, { pageBreak: true }).attrs },
      ];
      if (!canSplit(tr.doc, $caret.pos, 1, typesAfter)) return false;
      tr.split($caret.pos, 1, typesAfter);
      target = $caret.pos + 1;
    } else {
      target = $caret.after();
      if (target < tr.doc.content.size) {
        tr.setNodeAttribute(target, "pageBreak", true);
      } else {
        tr.insert(target, newElementNode(nextElement(type), { pageBreak: true }));
      }
    }
    tr.setSelection(TextSelection.create(tr.doc, target + 1));
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}

/** The caret's element stops starting a new page; false when it does not start one. */
export const removePageBreak: Command = (state, dispatch) => {
  const element = caretElement(state);
  if (!element || element.node.attrs.pageBreak !== true) return false;
  dispatch?.(state.tr.setNodeAttribute(element.pos, "pageBreak", false));
  return true;
};

/**
 * Backspace at the very start of an element that starts a new page, with an empty selection:
 * only the page break goes.
 */
export const removePageBreakBackspace: Command = (state, dispatch) => {
  const { selection } = state;
  if (!selection.empty || selection.$from.parentOffset !== 0) return false;
  return removePageBreak(state, dispatch);
};
