// The keyboard shortcuts of the program in one table. The Keyboard shortcuts dialog and the User
// Guide list its rows, the tooltips name their keys from it, and the key handlers match key
// presses against it: the frame's window-wide keys (shell/workspace/shortcuts.ts) and the
// editor's style keys (editor/keymap.ts) read their keys here, and the browser test presses
// every row's key in the view it names. A row therefore cannot be shown without being bound.

/** Where a key acts: the home screen or one of the editor screen's views. */
export type ShortcutPlace =
  "home" | "script" | "titlePage" | "beatBoard" | "indexCards" | "pageView" | "pageOverview";

/** One key press: `key` as KeyboardEvent.key reports it (a letter in lower case). */
export interface KeyPress {
  key: string;
  /** Ctrl, or ⌘ on a Mac. */
  mod?: boolean;
  shift?: boolean;
  alt?: boolean;
}

/**
 * Who handles a row's key: the frame's window-wide listener, the script editor, the ribbon
 * (Ctrl F1), the help host (F1), or the editor's popups and suggestion lists.
 */
export type ShortcutOwner = "frame" | "editor" | "ribbon" | "help" | "popup";

/** One row: what it does, its keys as shown, the presses that do it and where. */
export interface KeyboardShortcut {
  id: string;
  label: string;
  keys: string;
  /** Every press that does it; the first is the one the tooltip names first. */
  presses: readonly KeyPress[];
  owner: ShortcutOwner;
  places: readonly ShortcutPlace[];
  /** False for rows that only tooltips name (the Keyboard shortcuts dialog leaves them out). */
  listed: boolean;
}

const editorViews: readonly ShortcutPlace[] = [
  "script",
  "titlePage",
  "beatBoard",
  "indexCards",
  "pageView",
  "pageOverview",
];
const everywhere: readonly ShortcutPlace[] = ["home", ...editorViews];
const scriptOnly: readonly ShortcutPlace[] = ["script"];
const scriptAndOverview: readonly ShortcutPlace[] = ["script", "pageOverview"];

const mod = (key: string, extra: Omit<KeyPress, "key" | "mod"> = {}): KeyPress => ({
  key,
  mod: true,
  ...extra,
});

const row = (
  id: string,
  label: string,
  keys: string,
  presses: readonly KeyPress[],
  owner: ShortcutOwner,
  places: readonly ShortcutPlace[],
  listed = true,
): KeyboardShortcut => ({ id, label, keys, presses, owner, places, listed });

/** Every shortcut, in the order the Keyboard shortcuts dialog lists them. */
export const keyboardShortcuts: readonly KeyboardShortcut[] = [
  row("new", "New screenplay", "Ctrl/⌘ N", [mod("n")], "frame", everywhere),
  row("open", "Open", "Ctrl/⌘ O", [mod("o")], "frame", everywhere),
  row("save", "Save", "Ctrl/⌘ S", [mod("s")], "frame", editorViews),
  row("saveAs", "Save As", "Ctrl/⌘ Shift S", [mod("s", { shift: true })], "frame", editorViews),
  row("export", "Export…", "Ctrl/⌘ Shift E", [mod("e", { shift: true })], "frame", editorViews),
  row("print", "Print…", "Ctrl/⌘ P", [mod("p")], "frame", editorViews),
  row("undo", "Undo", "Ctrl/⌘ Z", [mod("z")], "frame", scriptOnly),
  row(
    "redo",
    "Redo",
    "Ctrl/⌘ Y or Ctrl/⌘ Shift Z",
    [mod("y"), mod("z", { shift: true })],
    "frame",
    scriptOnly,
  ),
  row("selectAll", "Select all", "Ctrl/⌘ A", [mod("a")], "editor", scriptOnly),
  row("find", "Find", "Ctrl/⌘ F", [mod("f")], "frame", scriptAndOverview),
  row("replace", "Find and replace", "Ctrl/⌘ H", [mod("h")], "frame", scriptAndOverview),
  row(
    "findNext",
    "Next / previous match",
    "F3 / Shift F3",
    [{ key: "F3" }, { key: "F3", shift: true }],
    "editor",
    scriptOnly,
  ),
  row("goToPage", "Go to page", "Ctrl/⌘ G", [mod("g")], "frame", scriptAndOverview),
  row("bold", "Bold", "Ctrl/⌘ B", [mod("b")], "editor", scriptOnly),
  row("italic", "Italic", "Ctrl/⌘ I", [mod("i")], "editor", scriptOnly),
  row("underline", "Underline", "Ctrl/⌘ U", [mod("u")], "editor", scriptOnly),
  row(
    "strikethrough",
    "Strikethrough",
    "Ctrl/⌘ Shift X",
    [mod("x", { shift: true })],
    "editor",
    scriptOnly,
  ),
  row("zoomIn", "Zoom in", "Ctrl/⌘ +", [mod("="), mod("+")], "frame", editorViews),
  row("zoomOut", "Zoom out", "Ctrl/⌘ −", [mod("-")], "frame", editorViews),
  row("zoomReset", "Zoom to 100%", "Ctrl/⌘ 0", [mod("0")], "frame", editorViews),
  row("ribbon", "Collapse or expand the ribbon", "Ctrl/⌘ F1", [mod("F1")], "ribbon", editorViews),
  row("guide", "User Guide", "F1", [{ key: "F1" }], "help", everywhere),
  row(
    "thesaurus",
    "Thesaurus for the word at the cursor",
    "Shift F7",
    [{ key: "F7", shift: true }],
    "editor",
    scriptOnly,
  ),
  row(
    "nextElement",
    "Next element (context aware)",
    "Enter",
    [{ key: "Enter" }],
    "editor",
    scriptOnly,
  ),
  row(
    "elementPopup",
    "Change the element",
    "Tab, then the element's letter",
    [{ key: "Tab" }],
    "editor",
    scriptOnly,
  ),
  row(
    "acceptSuggestion",
    "Accept a TovikCue suggestion",
    "Tab",
    [{ key: "Tab" }],
    "popup",
    scriptOnly,
  ),
  row(
    "leaveEditor",
    "Move the keyboard focus out of the script",
    "Shift Tab",
    [{ key: "Tab", shift: true }],
    "editor",
    scriptOnly,
  ),
  row("dismiss", "Dismiss a popup", "Escape", [{ key: "Escape" }], "popup", scriptOnly),
  row("pageBreak", "Page break", "Ctrl/⌘ Enter", [mod("Enter")], "editor", scriptOnly, false),
  row(
    "addNote",
    "Add a TovikNote",
    "Ctrl/⌘ Alt N",
    [mod("n", { alt: true })],
    "editor",
    scriptOnly,
    false,
  ),
  row(
    "quickTag",
    "Tag the selection",
    "Ctrl/⌘ Alt T",
    [mod("t", { alt: true })],
    "editor",
    scriptOnly,
    false,
  ),
  row("paste", "Paste", "Ctrl/⌘ V", [mod("v")], "editor", scriptOnly, false),
  row("cut", "Cut", "Ctrl/⌘ X", [mod("x")], "editor", scriptOnly, false),
  row("copy", "Copy", "Ctrl/⌘ C", [mod("c")], "editor", scriptOnly, false),
];

/** The rows the Keyboard shortcuts dialog and the User Guide list, in order. */
export function listedShortcuts(): KeyboardShortcut[] {
  return keyboardShortcuts.filter((entry) => entry.listed);
}

/** The row `id`; an unknown id is a fault of the caller. */
export function shortcut(id: string): KeyboardShortcut {
  const found = keyboardShortcuts.find((entry) => entry.id === id);
  if (!found) throw new Error(`no keyboard shortcut ${id}`);
  return found;
}

/** The keys of the row `id` as shown. */
export function shortcutKeys(id: string): string {
  return shortcut(id).keys;
}

/** A tooltip naming the keys of `id`: "Save (Ctrl/⌘ S)", or with `rest` after the keys. */
export function withShortcut(text: string, id: string, rest = ""): string {
  return `${text} (${shortcutKeys(id)})${rest}`;
}

/** The parts of a key event a match reads. */
export interface PressedKey {
  key: string;
  ctrlKey: boolean;
  metaKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
}

/**
 * True when `event` is `press`. Letters are compared in lower case (Shift gives capitals), and
 * Shift is not compared for "+", which some layouts reach only with it.
 */
export function isPress(event: PressedKey, press: KeyPress): boolean {
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  if (key !== press.key) return false;
  if ((event.ctrlKey || event.metaKey) !== (press.mod ?? false)) return false;
  if (event.altKey !== (press.alt ?? false)) return false;
  return press.key === "+" || event.shiftKey === (press.shift ?? false);
}

/** The key name the editor's key maps use for `press` ("Mod-Shift-x"). */
export function keymapName(press: KeyPress): string {
  const parts = [press.mod && "Mod", press.alt && "Alt", press.shift && "Shift", press.key];
  return parts.filter(Boolean).join("-");
}
