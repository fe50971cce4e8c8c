// Keyboard focus inside an open modal dialog: where it starts, and Tab kept within the box.
// The box declares aria-modal, so assistive technology hides the page behind it; focus must
// never wander out to that page.

import { tabStops } from "./focusReturn";

const fields = "input, select, textarea, [contenteditable='true']";

/**
 * The control that takes focus when the dialog opens: its first field, else its primary button,
 * else its first control after the close button, else the close button.
 */
export function entryControl(box: HTMLElement): HTMLElement | null {
  const stops = tabStops(box).filter((stop) => stop.closest('[role="dialog"]') === box);
  return (
    stops.find((stop) => stop.matches(fields)) ??
    stops.find((stop) => stop.matches(".dialog-button--primary")) ??
    stops.find((stop) => !stop.matches(".dialog__close")) ??
    stops[0] ??
    null
  );
}

/** Whether `box` is the topmost open modal dialog, the one that owns the keyboard. */
function isTopmost(box: HTMLElement): boolean {
  const open = document.querySelectorAll('[role="dialog"][aria-modal="true"]');
  return open[open.length - 1] === box;
}

/**
 * Keeps a Tab or Shift+Tab press within `box`: from the last control Tab goes to the first, from
 * the first Shift+Tab goes to the last, and from anywhere outside the box's controls (the box
 * itself, or the page behind) focus comes back into it.
 */
export function keepTabInside(event: KeyboardEvent, box: HTMLElement): void {
  if (event.defaultPrevented || !isTopmost(box)) return;
  const stops = tabStops(box);
  if (stops.length === 0) {
    event.preventDefault();
    return;
  }
  const first = stops[0]!;
  const last = stops[stops.length - 1]!;
  const active = document.activeElement;
  const inside = active instanceof HTMLElement && active !== box && box.contains(active);
  let next: HTMLElement | null = null;
  if (!inside) next = event.shiftKey ? last : first;
  else if (event.shiftKey && active === first) next = last;
  else if (!event.shiftKey && active === last) next = first;
  else if (!stops.includes(active)) {
    // Focus sits on something Tab would not reach itself (a list row with tabindex -1): step
    // from its place in the box to the neighbouring stop.
    const after = stops.find(
      (stop) => active.compareDocumentPosition(stop) & Node.DOCUMENT_POSITION_FOLLOWING,
    );
    const before = [...stops]
      .reverse()
      .find((stop) => active.compareDocumentPosition(stop) & Node.DOCUMENT_POSITION_PRECEDING);
    next = event.shiftKey ? (before ?? last) : (after ?? first);
  }
  if (!next) return;
  event.preventDefault();
  next.focus();
}
