// Where keyboard focus goes when the control that held it disappears: a closed dialog whose
// opener is gone, or a screen that replaced another. Focus left on the page body is invisible
// and puts a keyboard user back at the start of the window, so it moves to the screen's main
// control instead, marked with data-focus-fallback (the script editor, the home screen's first
// action).

const focusable = [
  "a[href]",
  "button:not([disabled])",
  "input:not([disabled]):not([type='hidden'])",
  "select:not([disabled])",
  "textarea:not([disabled])",
  "[contenteditable='true']",
  "[tabindex]:not([tabindex='-1'])",
].join(", ");

/** Whether `element` is drawn: not hidden, not inside a hidden or closed part. */
export function isShown(element: HTMLElement): boolean {
  if (element.closest("[hidden]")) return false;
  // Pages without layout (unit tests) lack checkVisibility and count as drawn.
  return element.checkVisibility?.({ visibilityProperty: true }) ?? true;
}

/** The controls inside `root` that Tab reaches, in tab order (positive tab indexes are not used). */
export function tabStops(root: HTMLElement): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(focusable)].filter(
    (element) => element.tabIndex >= 0 && !element.closest("[inert]") && isShown(element),
  );
}

// Until something first takes focus (at start-up) there is no focus to lose.
let everFocused = false;
if (typeof document !== "undefined") {
  document.addEventListener("focusin", () => (everFocused = true), { once: true });
}

/** Whether focus has been lost: nothing, or only the page itself, holds it. */
function focusLost(): boolean {
  if (!everFocused) return false;
  const active = document.activeElement;
  return active === null || active === document.body || active === document.documentElement;
}

/**
 * Once the screen has settled (after the next frame, when newly shown views have mounted), moves
 * a lost focus to the first shown fallback control. Focus that something else took meanwhile
 * stays where it is.
 */
export function rescueFocusSoon(): void {
  requestAnimationFrame(() => {
    if (!focusLost()) return;
    const fallback = [...document.querySelectorAll<HTMLElement>("[data-focus-fallback]")].find(
      isShown,
    );
    fallback?.focus({ preventScroll: true });
  });
}

/** Gives focus back to `opener` when it is still shown, else rescues it once settled. */
export function returnFocus(opener: Element | null): void {
  if (opener instanceof HTMLElement && opener.isConnected && isShown(opener)) {
    opener.focus({ preventScroll: true });
    if (document.activeElement === opener) return;
  }
  rescueFocusSoon();
}

/**
 * Moves focus to the first control after `container` and everything inside it, as Tab would
 * from the container's last control; false when nothing follows.
 */
export function focusAfter(container: HTMLElement): boolean {
  const next = tabStops(document.body).find(
    (stop) =>
      !container.contains(stop) &&
      container.compareDocumentPosition(stop) & Node.DOCUMENT_POSITION_FOLLOWING,
  );
  next?.focus();
  return next !== undefined;
}
