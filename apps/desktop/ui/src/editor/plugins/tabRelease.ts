/**
 * Tab in the script opens the element popup, so Tab alone never leaves the editor. Escape
 * (when no popup takes it) releases the next Tab: it moves focus on to the control after the
 * editor, as Tab does elsewhere. Shift+Tab always leaves, so the keyboard is never trapped.
 */

import { Plugin } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { focusAfter, tabStops } from "../../kit/focusReturn";

const plain = (event: KeyboardEvent) =>
  !event.shiftKey && !event.ctrlKey && !event.altKey && !event.metaKey;

/** The plug-in; it sits after the popups (which keep their own Escape) and before the key map. */
export function tabRelease(): Plugin {
  const released = new WeakSet<EditorView>();
  return new Plugin({
    props: {
      handleKeyDown(view, event) {
        const wasReleased = released.delete(view);
        if (event.key === "Escape" && plain(event)) released.add(view);
        if (event.key !== "Tab" || !plain(event) || !wasReleased) return false;
        // With nothing after the editor, focus wraps to the window's first control.
        if (!focusAfter(view.dom)) tabStops(document.body)[0]?.focus();
        return true;
      },
    },
  });
}
