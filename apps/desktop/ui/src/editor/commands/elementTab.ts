/**
 * Tab in the script, when no popup or suggestion list takes it: the element popup, so the writer
 * picks the element with one letter and the keyboard focus stays in the editor. On an empty
 * element it opens at once; at the end of a written element a new empty element is split off
 * first, as Enter would, and the popup opens on it; inside the text (or over a selection within
 * one element, which collapses to its end) it changes the current element's type. Shift+Tab is
 * left to the browser, which moves the focus out of the editor.
 */

import { TextSelection, type Command, type Transaction } from "prosemirror-state";
import { elementNodeType } from "../schema";
import { openElementMenu, withElementMenuOpen } from "../elementMenu/elementMenuPlugin";
import { caretElement, type NextElementRule } from "./caretElement";
import { splitElementCommand } from "./elementSplit";

export function tabElementCommand(nextElement: NextElementRule): Command {
  return (state, dispatch, view) => {
    const { selection } = state;
    const { $from, $to } = selection;
    const element = caretElement(state);
    // Tab never leaves the editor, even where it has nothing to do.
    if (!element || $from.parent.type !== elementNodeType || !$from.sameParent($to)) return true;
    if (selection.empty && element.node.content.size === 0) {
      return openElementMenu(state, dispatch, view);
    }
    if (!dispatch) return true;
    if (selection.empty && $from.parentOffset === element.node.content.size) {
      let split: Transaction | null = null;
      splitElementCommand(nextElement)(state, (tr) => (split = tr));
      if (split !== null) dispatch(withElementMenuOpen(split));
      return true;
    }
    const tr = state.tr.setSelection(TextSelection.create(state.doc, $to.pos));
    dispatch(withElementMenuOpen(tr, true).setMeta("addToHistory", false).scrollIntoView());
    return true;
  };
}
