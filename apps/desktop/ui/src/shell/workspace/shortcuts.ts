// The window-wide keys of the frame: the rows of the shortcut table the frame owns. A pure
// decision (`shortcutFor`) says what a key press does; `installShortcuts` listens on the window
// and runs it.

import { isPress, keyboardShortcuts, type ShortcutPlace } from "../../kit/keyboardShortcuts";

/** What a key press asks for; "swallow" keeps the web view from acting without doing anything. */
type ShortcutAction =
  | "save"
  | "saveAs"
  | "open"
  | "new"
  | "export"
  | "print"
  | "goToPage"
  | "find"
  | "replace"
  | "undo"
  | "redo"
  | "zoomIn"
  | "zoomOut"
  | "zoomReset"
  | "swallow";

/** The parts of a key event the decision reads. */
export interface ShortcutKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  defaultPrevented: boolean;
  /** True when the key goes to an editable field or element, which handles undo itself. */
  inField: boolean;
}

/** Where the frame is when the key arrives. */
export interface ShortcutContext {
  screen: "home" | "editor";
  view: string;
  dialogOpen: boolean;
}

/** The frame's rows; each id is one of its actions. */
const frameRows = keyboardShortcuts.filter((row) => row.owner === "frame");

/** Keys of the editor screen that the home screen swallows so the web view does not act. */
const swallowedAtHome = new Set(["save", "saveAs", "export", "print"]);
/** Rows that open a dialog: with one open already, they do nothing. */
const opensDialog = new Set(["export", "print", "goToPage"]);
/** Rows a view may handle itself first (the Beat Board and index cards zoom their own way). */
const viewFirst = new Set(["zoomIn", "zoomOut", "zoomReset"]);

/** The action of `key` in `context`, or null when the frame leaves the key alone. */
export function shortcutFor(key: ShortcutKey, context: ShortcutContext): ShortcutAction | null {
  const row = frameRows.find((entry) => entry.presses.some((press) => isPress(key, press)));
  if (!row) return null;
  const id = row.id as Exclude<ShortcutAction, "swallow">;
  const place = (context.screen === "home" ? "home" : context.view) as ShortcutPlace;
  if (!row.places.includes(place))
    return place === "home" && swallowedAtHome.has(id) ? "swallow" : null;
  if (id === "undo" || id === "redo") {
    // Fields and the editor undo themselves; a dialog's keys are its own.
    if (key.defaultPrevented || context.dialogOpen || key.inField) return null;
    return id;
  }
  if (viewFirst.has(id) && key.defaultPrevented) return null;
  if (opensDialog.has(id) && context.dialogOpen) return "swallow";
  return id;
}

/** True when `target` is content-editable or a form field. */
function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName);
}

/** Listens for the frame's keys on the window; returns the function that stops listening. */
export function installShortcuts(
  context: () => ShortcutContext,
  run: (action: Exclude<ShortcutAction, "swallow">) => void,
): () => void {
  const onKeyDown = (event: KeyboardEvent) => {
    if (forwarding) return;
    const action = shortcutFor(
      {
        key: event.key,
        ctrlKey: event.ctrlKey,
        metaKey: event.metaKey,
        altKey: event.altKey,
        shiftKey: event.shiftKey,
        defaultPrevented: event.defaultPrevented,
        inField: isEditableTarget(event.target),
      },
      context(),
    );
    if (action === null) return;
    event.preventDefault();
    if (action !== "swallow") run(action);
  };
  window.addEventListener("keydown", onKeyDown);
  return () => window.removeEventListener("keydown", onKeyDown);
}

/** The elements whose own key handlers zoom the Beat Board and the index cards. */
const viewKeyTargets: Readonly<Record<string, string>> = {
  beatBoard: ".beat-board__viewport",
  indexCards: ".index-cards",
};
const zoomKeys = { zoomIn: "=", zoomOut: "-", zoomReset: "0" } as const;
let forwarding = false;

/**
 * Hands a zoom key to the Beat Board or the index cards when the key reached the window from
 * outside them (the ribbon had the focus, say): they keep their own zoom, with their own steps.
 * False in the other views, whose zoom the frame keeps.
 */
export function zoomViewInFront(view: string, action: keyof typeof zoomKeys): boolean {
  const selector = viewKeyTargets[view];
  const target = selector ? document.querySelector(selector) : null;
  if (!target) return false;
  const init = { key: zoomKeys[action], ctrlKey: true, bubbles: true, cancelable: true };
  // The handed key bubbles back to the window, where the frame must not take it again.
  forwarding = true;
  try {
    target.dispatchEvent(new KeyboardEvent("keydown", init));
  } finally {
    forwarding = false;
  }
  return true;
}
