/**
 * What the editor's two popups (the element popup and the suggestion list) share: where they go
 * on the screen and the attributes that tie them to the editor's text area for assistive
 * technology.
 */

import { flipAlong } from "../kit/menuPlacement";

/** The gap between a popup and the line or element it belongs to, in CSS pixels. */
const popupGap = 5;

/** The screen box a popup belongs to: a line or an element. */
export interface PopupAnchor {
  left: number;
  top: number;
  bottom: number;
}

/**
 * The top-left corner of a popup of `width` by `height` for `anchor` in a window of
 * `windowWidth` by `windowHeight`: left edge at the anchor's, kept `menuMargin` inside both window
 * edges; below the anchor when it then ends `menuMargin` above the window's bottom, else above it
 * but never above the top margin.
 */
export function popupPosition(
  anchor: PopupAnchor,
  width: number,
  height: number,
  windowWidth: number,
  windowHeight: number,
): { left: number; top: number } {
  const left = flipAlong(anchor.left, anchor.left, width, windowWidth);
  const top = flipAlong(
    anchor.bottom + popupGap,
    anchor.top - popupGap - height,
    height,
    windowHeight,
  );
  return { left, top };
}

/** Places a shown popup (position: fixed) for `anchor` in the current window. */
export function placePopup(popup: HTMLElement, anchor: PopupAnchor): void {
  const box = popup.getBoundingClientRect();
  const { left, top } = popupPosition(
    anchor,
    box.width,
    box.height,
    window.innerWidth,
    window.innerHeight,
  );
  popup.style.left = `${left}px`;
  popup.style.top = `${top}px`;
}

/** Ties the shown popup `popupId` to the editor's text area, its entry `activeId` selected. */
export function showPopupOn(editor: HTMLElement, popupId: string, activeId: string): void {
  editor.setAttribute("aria-controls", popupId);
  editor.setAttribute("aria-expanded", "true");
  editor.setAttribute("aria-activedescendant", activeId);
}

/**
 * Unties the popup `popupId` from the text area. Nothing changes when another popup has taken
 * the text area meanwhile: the two popups hide and show in the same update.
 */
export function hidePopupOn(editor: HTMLElement, popupId: string): void {
  const owner = editor.getAttribute("aria-controls");
  if (owner !== null && owner !== popupId) return;
  editor.setAttribute("aria-expanded", "false");
  editor.removeAttribute("aria-controls");
  editor.removeAttribute("aria-activedescendant");
}

/**
 * Calls `place` on every scroll (of any scrolling box) and window resize; returns the function
 * that stops listening.
 */
export function followScrollAndResize(place: () => void): () => void {
  window.addEventListener("scroll", place, true);
  window.addEventListener("resize", place);
  return () => {
    window.removeEventListener("scroll", place, true);
    window.removeEventListener("resize", place);
  };
}
