/**
 * Presses in the page view's blank areas (page gaps, the last page's fill, the sheet around the
 * text) put the caret at the nearest text; and moving to a page by its index, or finding the page
 * that holds the caret, from the page view's pagination.
 */

import { Plugin, TextSelection, type EditorState } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { elementPosition } from "../elementPosition";
import { paginationOf } from "./pageBreaks";

/** The element block of the editor vertically nearest to `y`: distance 0 ends the search. */
function nearestElement(view: EditorView, y: number): HTMLElement | null {
  let best: HTMLElement | null = null;
  let bestDistance = Infinity;
  for (const child of Array.from(view.dom.children)) {
    if (!(child instanceof HTMLElement) || !child.classList.contains("screenplay-element"))
      continue;
    const box = child.getBoundingClientRect();
    const distance = y < box.top ? box.top - y : y > box.bottom ? y - box.bottom : 0;
    if (distance < bestDistance) {
      best = child;
      bestDistance = distance;
      if (distance === 0) break;
    }
  }
  return best;
}

/** The text position nearest to (x, y): an element's end below it, its start above it. */
function nearestTextPosition(view: EditorView, x: number, y: number): number | null {
  const element = nearestElement(view, y);
  if (!element) return null;
  const start = view.posAtDOM(element, 0);
  const node = view.state.doc.resolve(start).parent;
  const end = start + node.content.size;
  const box = element.getBoundingClientRect();
  if (y > box.bottom) return end;
  if (y < box.top) return start;
  const left = Math.min(Math.max(x, box.left + 1), box.right - 1);
  const found = view.posAtCoords({ left, top: y });
  if (!found) return end;
  return Math.min(Math.max(found.pos, start), end);
}

/** Puts the caret (with `extend`, the selection's head) at the text nearest to (x, y). */
export function placeCaretNear(view: EditorView, x: number, y: number, extend: boolean): boolean {
  const pos = nearestTextPosition(view, x, y);
  if (pos === null) return false;
  const { doc, selection } = view.state;
  const $pos = doc.resolve(pos);
  const target = extend ? TextSelection.between(selection.$anchor, $pos) : TextSelection.near($pos);
  view.dispatch(view.state.tr.setSelection(target).scrollIntoView());
  view.focus();
  return true;
}

/** Takes over primary presses on the editor's own area and in its gaps and page fill. */
export function pageGapClicks(): Plugin {
  return new Plugin({
    props: {
      handleDOMEvents: {
        mousedown(view, event) {
          if (event.button !== 0 || !(event.target instanceof Element)) return false;
          const target = event.target;
          const inGap = target.closest(".bv-page-gap, .bv-page-fill");
          if (target !== view.dom && !(inGap && view.dom.contains(inGap))) return false;
          event.preventDefault();
          placeCaretNear(view, event.clientX, event.clientY, event.shiftKey);
          return true;
        },
      },
    },
  });
}

/** The text position where page `index` starts, or null when there is no such page. */
export function pageStartPosition(state: EditorState, index: number): number | null {
  const pagination = paginationOf(state);
  if (!pagination || !Number.isInteger(index) || index < 0 || index >= pagination.pageCount) {
    return null;
  }
  if (index === 0) return TextSelection.atStart(state.doc).from;
  const record = pagination.breaks[index - 1]!;
  const pos = elementPosition(state.doc, record.elementIndex);
  const node = state.doc.child(record.elementIndex);
  return pos + 1 + Math.min(record.offset, node.content.size);
}

/** The index of the page holding the caret: the breaks at or before it; 0 without pages. */
export function currentPage(state: EditorState): number {
  const pagination = paginationOf(state);
  if (!pagination) return 0;
  const { $head } = state.selection;
  const element = $head.index(0);
  const offset = $head.depth >= 1 ? $head.parentOffset : 0;
  return pagination.breaks.filter(
    (record) =>
      record.elementIndex < element || (record.elementIndex === element && record.offset <= offset),
  ).length;
}

/**
 * Scrolls the nearest "editor-scroll" area so that page `index`'s text area sits 16 px below its
 * top: the first page to the very top.
 */
export function scrollToPage(view: EditorView, index: number): void {
  const scroller = view.dom.closest<HTMLElement>(".editor-scroll");
  if (!scroller) return;
  const gap = view.dom.querySelector<HTMLElement>(`.bv-page-gap[data-page="${index + 1}"]`);
  if (index < 1 || !gap) {
    scroller.scrollTop = 0;
    return;
  }
  const layoutWidth = view.dom.offsetWidth;
  const zoom = layoutWidth > 0 ? view.dom.getBoundingClientRect().width / layoutWidth : 1;
  const contRows = Number(gap.style.getPropertyValue("--cont-rows")) || 0;
  const textTop = gap.getBoundingClientRect().bottom - (96 + 16 * contRows) * zoom;
  scroller.scrollTop += textTop - scroller.getBoundingClientRect().top - 16;
}

/** Puts the caret at the start of page `index` and scrolls to it; false when there is none. */
export function goToPage(view: EditorView, index: number): boolean {
  const pos = pageStartPosition(view.state, index);
  if (pos === null) return false;
  const selection = TextSelection.near(view.state.doc.resolve(pos));
  view.dispatch(view.state.tr.setSelection(selection));
  view.focus();
  scrollToPage(view, index);
  return true;
}
