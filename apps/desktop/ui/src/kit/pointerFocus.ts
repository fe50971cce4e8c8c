// Command bars (the ribbon, the revision banner, the title bar's quick access) never keep the
// keyboard focus after a pointer press: a focused button is pressed again by the writer's next
// Space, and a focused drop-down takes the next letters as a choice. A press on a button leaves
// the focus where the writer was; once the command has run, focus that is still in the bar (or
// lost, or on a part the command hid) moves to where the writer works. Keys reach the bar's
// controls as usual, and a control reached by keyboard keeps the focus.

import { useEffect, type RefObject } from "react";
import { isShown } from "./focusReturn";
import { useLatest } from "./useLatest";

/** Open menus and dialogs (and what is marked data-focus-owner) keep the focus they took. */
const focusOwners = "[role='menu'], [role='dialog'], [data-focus-owner]";

/**
 * Moves the focus off `bar` to `workTarget()` (or just off the bar when that gives nothing),
 * unless it already sits on a shown part outside the bar or inside an open menu or dialog.
 */
function settleFocus(bar: HTMLElement, workTarget: () => HTMLElement | null): void {
  const active = document.activeElement;
  if (active instanceof HTMLElement && active.closest(focusOwners)) return;
  const inBar = active !== null && bar.contains(active);
  const lost =
    active === null ||
    active === document.body ||
    active === document.documentElement ||
    (active instanceof HTMLElement && !isShown(active));
  if (!inBar && !lost) return;
  const target = workTarget();
  if (target) target.focus({ preventScroll: true });
  if (inBar && document.activeElement === active && active instanceof HTMLElement) active.blur();
}

/**
 * Keeps pointer presses in the element `bar` refers to from leaving the focus on its controls;
 * `workTarget` answers where the writer works (asked after each command, once it has drawn).
 */
export function usePointerFocusReturn(
  bar: RefObject<HTMLElement | null>,
  workTarget: () => HTMLElement | null,
): void {
  const target = useLatest(workTarget);
  useEffect(() => {
    const element = bar.current;
    if (!element) return;
    // Whether the last press in the bar came from a pointer rather than a key.
    let pointer = false;
    let pending = 0;
    const settleSoon = () => {
      cancelAnimationFrame(pending);
      pending = requestAnimationFrame(() => settleFocus(element, target.current));
    };
    const onMouseDown = (event: MouseEvent) => {
      pointer = true;
      const control = (event.target as Element).closest("button");
      // A press on a button would focus it; the click still comes.
      if (event.button === 0 && control && element.contains(control)) event.preventDefault();
    };
    const onKeyDown = () => (pointer = false);
    // A click from Enter or Space has no click count. A click on a drop-down opens its list,
    // which taking the focus away would close: a drop-down settles once a choice is made.
    const onClick = (event: MouseEvent) => {
      if (event.detail > 0 && (event.target as Element).closest("button")) settleSoon();
    };
    const onChange = (event: Event) => {
      if (pointer && event.target instanceof HTMLSelectElement) settleSoon();
    };
    element.addEventListener("mousedown", onMouseDown, true);
    element.addEventListener("keydown", onKeyDown, true);
    element.addEventListener("click", onClick);
    element.addEventListener("change", onChange);
    return () => {
      cancelAnimationFrame(pending);
      element.removeEventListener("mousedown", onMouseDown, true);
      element.removeEventListener("keydown", onKeyDown, true);
      element.removeEventListener("click", onClick);
      element.removeEventListener("change", onChange);
    };
  }, [bar, target]);
}
