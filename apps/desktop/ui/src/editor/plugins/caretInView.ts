/**
 * Scrolling to the caret only when it is out of view.
 *
 * Every keystroke asks the view to scroll its selection into view. The library measures the caret
 * and then every ancestor of the editor up to the page, each with its box, its sizes and its
 * computed style, to scroll those that do not show it; while typing the caret is nearly always in
 * view already. Here the caret is measured once against the script's scrolling area (found once,
 * its nearest ancestor that scrolls) and the page; only when it is not inside both does the
 * library scroll as before.
 */

import { NodeSelection, Plugin } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";

/** A box in window coordinates. */
interface Box {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

/** The nearest ancestor of `dom` that scrolls vertically, or null. */
function scrollingAncestor(dom: HTMLElement): HTMLElement | null {
  for (let node = dom.parentElement; node && node !== document.body; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if (overflow === "auto" || overflow === "scroll") return node;
  }
  return null;
}

/** The part of `element` that shows its content, without borders and scroll bars. */
function contentBox(element: HTMLElement): Box {
  const rect = element.getBoundingClientRect();
  // A scaled element's client sizes are unscaled; its box is not.
  const scaleX = rect.width / element.offsetWidth || 1;
  const scaleY = rect.height / element.offsetHeight || 1;
  const left = rect.left + element.clientLeft * scaleX;
  const top = rect.top + element.clientTop * scaleY;
  return {
    left,
    top,
    right: left + element.clientWidth * scaleX,
    bottom: top + element.clientHeight * scaleY,
  };
}

/** Whether `box` lies inside `within`. */
function inside(box: Box, within: Box): boolean {
  return (
    box.top >= within.top &&
    box.bottom <= within.bottom &&
    box.left >= within.left &&
    box.right <= within.right
  );
}

/** Whether the selection's head of `view` shows inside `scroller` and the window. */
function headInView(view: EditorView, scroller: HTMLElement): boolean {
  const head = view.coordsAtPos(view.state.selection.head, 1);
  const page: Box = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
  return inside(head, contentBox(scroller)) && inside(head, page);
}

/** The plug-in that answers a scroll to the selection itself while the caret shows. */
export function caretInView(): Plugin {
  let scroller: HTMLElement | null = null;
  return new Plugin({
    props: {
      handleScrollToSelection(view) {
        if (view.state.selection instanceof NodeSelection) return false;
        if (!scroller?.contains(view.dom)) scroller = scrollingAncestor(view.dom);
        return scroller !== null && headInView(view, scroller);
      },
    },
  });
}
