/**
 * Commands that give an element its type, add an element, and move the caret to the ends of the
 * script.
 */

import { Selection, TextSelection, type Command } from "prosemirror-state";
import type { ElementType } from "../../model/elementTypes";
import { elementNodeType } from "../schema";
import { scrollToPage } from "../pageView/pageGapClicks";
import { caretElement } from "./caretElement";

/**
 * The caret's element takes `type`; every other attribute stays. Applies whenever the caret is
 * in an element, also when the type is already set.
 */
export function setElementType(type: ElementType): Command {
  return (state, dispatch) => {
    const element = caretElement(state);
    if (!element) return false;
    dispatch?.(state.tr.setNodeAttribute(element.pos, "elementType", type).scrollIntoView());
    return true;
  };
}

/** A new empty element of `type` with a fresh id after the caret's element; the caret into it. */
export function insertElementAfter(type: ElementType): Command {
  return (state, dispatch) => {
    const element = caretElement(state);
    if (!element) return false;
    if (dispatch) {
      const at = element.pos + element.node.nodeSize;
      const tr = state.tr.insert(
        at,
        elementNodeType.create({ id: crypto.randomUUID(), elementType: type }),
      );
      dispatch(tr.setSelection(TextSelection.create(tr.doc, at + 1)).scrollIntoView());
    }
    return true;
  };
}

/**
 * The caret to the first or last text position of the script; with `extend` the selection keeps
 * its anchor and its head goes there. At the start the view shows the top of the first page (its
 * header and margin), not only the caret's line.
 */
export function moveToDocumentEdge(edge: "start" | "end", extend = false): Command {
  return (state, dispatch, view) => {
    const target = edge === "start" ? Selection.atStart(state.doc) : Selection.atEnd(state.doc);
    const selection = extend
      ? TextSelection.create(state.doc, state.selection.anchor, target.head)
      : target;
    dispatch?.(state.tr.setSelection(selection).scrollIntoView());
    if (dispatch && view && edge === "start") scrollToPage(view, 0);
    return true;
  };
}
