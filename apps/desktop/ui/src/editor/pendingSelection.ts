/**
 * The page moves the caret first (an arrow key, a click) and tells the editor with a selection
 * event a moment later. A change that comes in between from elsewhere (a co-writer's, the
 * spelling service's answers, a redraw the host asks for) draws the editor's earlier selection
 * back: the move is lost and the next typed text lands where the caret was before it.
 * `takePendingSelection` has the view read the page's selection now, through the same selection
 * event it listens to, so that such a change starts from it.
 */

import type { EditorView } from "prosemirror-view";

/** Lets `view` take in a selection the page has and has not yet told it of. */
export function takePendingSelection(view: EditorView): void {
  if (view.isDestroyed || view.composing || !view.hasFocus()) return;
  view.dom.ownerDocument.dispatchEvent(new Event("selectionchange"));
}
