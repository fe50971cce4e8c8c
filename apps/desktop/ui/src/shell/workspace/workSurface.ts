// Where the writer works in the view in front: the part that takes the keys the ribbon's
// commands are followed by.

import { isShown } from "../../kit/focusReturn";

// In the order they are wanted: the script editor, an editable page (the page views), the Beat
// Board's canvas, the index card that is the grid's tab stop.
const surfaces = [
  "[data-focus-fallback]",
  "[contenteditable='true']",
  "[role='application']",
  "[role='option'][tabindex='0']",
];

/** The work surface of the shown workspace, or null when its view has none. */
export function workSurface(): HTMLElement | null {
  const shown = [...document.querySelectorAll<HTMLElement>(".workspace")].find(isShown);
  if (!shown) return null;
  for (const selector of surfaces) {
    const found = [...shown.querySelectorAll<HTMLElement>(selector)].find(isShown);
    if (found) return found;
  }
  return null;
}
