// The window-wide keys of the frame. A pure decision (`shortcutFor`) says what a key press
// does; `installShortcuts` listens on the window and runs it.

/** What a key press asks for; "swallow" keeps the web view from acting without doing anything. */
export type ShortcutAction =
  | "save"
  | "saveAs"
  | "open"
  | "new"
  | "goToPage"
  | "find"
  | "replace"
  | "undo"
  | "redo"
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

/** The action of `key` in `context`, or null when the frame leaves the key alone. */
export function shortcutFor(key: ShortcutKey, context: ShortcutContext): ShortcutAction | null {
  if (!(key.ctrlKey || key.metaKey) || key.altKey) return null;
  const editor = context.screen === "editor";
  switch (key.key.toLowerCase()) {
    case "s":
      if (!editor) return "swallow";
      return key.shiftKey ? "saveAs" : "save";
    case "o":
      return "open";
    case "n":
      return "new";
    case "g":
      if (!editor || key.shiftKey) return null;
      return context.view === "script" || context.view === "pageOverview" ? "goToPage" : null;
    case "f":
    case "h":
      if (!editor || key.shiftKey) return null;
      if (context.view !== "script" && context.view !== "pageOverview") return null;
      return key.key.toLowerCase() === "h" ? "replace" : "find";
    case "z":
    case "y":
      if (!editor || context.view !== "script" || key.defaultPrevented || context.dialogOpen) {
        return null;
      }
      if (key.inField) return null;
      return key.key.toLowerCase() === "y" || key.shiftKey ? "redo" : "undo";
    default:
      return null;
  }
}

/** True when `target` is content-editable or a form field. */
export function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName);
}

/** Listens for the frame's keys on the window; returns the function that stops listening. */
export function installShortcuts(
  context: () => ShortcutContext,
  run: (action: Exclude<ShortcutAction, "swallow">) => void,
): () => void {
  const onKeyDown = (event: KeyboardEvent) => {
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
