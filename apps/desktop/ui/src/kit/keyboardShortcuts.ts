// The keyboard shortcuts of the program in one table. The Keyboard shortcuts dialog and the User
// Guide list its rows, the tooltips name their keys from it, and the key handlers match key
// presses against it: the frame's window-wide keys (shell/workspace/shortcuts.ts) and the
// editor's style keys (editor/keymap.ts) read their keys here, and the browser test presses
// every row's key in the view it names. A row therefore cannot be shown without being bound.
// The keys a row shows are written from its presses for the platform the page runs on ("Ctrl+S"
// on Linux, "⌘S" on a Mac), so a label cannot name other keys than the ones bound.

import {
  elementTypeShortcuts,
  shortcutElementTypes,
  type ElementType,
} from "../model/elementTypes";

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
type ShortcutOwner = "frame" | "editor" | "ribbon" | "help" | "popup";

/** One row: what it does, the presses that do it and where. */
interface KeyboardShortcut {
  id: string;
  label: string;
  /** Every press that does it; the first is the one the tooltip names first. */
  presses: readonly KeyPress[];
  /** What follows the presses, shown after them ("the element's letter"). */
  then?: string;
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
  presses: readonly KeyPress[],
  owner: ShortcutOwner,
  places: readonly ShortcutPlace[],
  listed = true,
): KeyboardShortcut => ({ id, label, presses, owner, places, listed });

/** Every shortcut, in the order the Keyboard shortcuts dialog lists them. */
export const keyboardShortcuts: readonly KeyboardShortcut[] = [
  row("new", "New screenplay", [mod("n")], "frame", everywhere),
  row("open", "Open", [mod("o")], "frame", everywhere),
  row("save", "Save", [mod("s")], "frame", editorViews),
  row("saveAs", "Save As", [mod("s", { shift: true })], "frame", editorViews),
  row("export", "Export…", [mod("e", { shift: true })], "frame", editorViews),
  row("print", "Print…", [mod("p")], "frame", editorViews),
  row("undo", "Undo", [mod("z")], "frame", scriptOnly),
  row("redo", "Redo", [mod("y"), mod("z", { shift: true })], "frame", scriptOnly),
  row("selectAll", "Select all", [mod("a")], "editor", scriptOnly),
  row("find", "Find", [mod("f")], "frame", scriptAndOverview),
  row("replace", "Find and replace", [mod("h")], "frame", scriptAndOverview),
  row(
    "findNext",
    "Next / previous match",
    [{ key: "F3" }, { key: "F3", shift: true }],
    "editor",
    scriptOnly,
  ),
  row("goToPage", "Go to page", [mod("g")], "frame", scriptAndOverview),
  row("bold", "Bold", [mod("b")], "editor", scriptOnly),
  row("italic", "Italic", [mod("i")], "editor", scriptOnly),
  row("underline", "Underline", [mod("u")], "editor", scriptOnly),
  row("strikethrough", "Strikethrough", [mod("x", { shift: true })], "editor", scriptOnly),
  row("zoomIn", "Zoom in", [mod("="), mod("+")], "frame", editorViews),
  row("zoomOut", "Zoom out", [mod("-")], "frame", editorViews),
  row("zoomReset", "Zoom to 100%", [mod("0")], "frame", editorViews),
  row("ribbon", "Collapse or expand the ribbon", [mod("F1")], "ribbon", editorViews),
  row("guide", "User Guide", [{ key: "F1" }], "help", everywhere),
  row(
    "thesaurus",
    "Thesaurus for the word at the cursor",
    [{ key: "F7", shift: true }],
    "editor",
    scriptOnly,
  ),
  row("nextElement", "Next element (context aware)", [{ key: "Enter" }], "editor", scriptOnly),
  {
    ...row("elementPopup", "Change the element", [{ key: "Tab" }], "editor", scriptOnly),
    then: "the element's letter",
  },
  row("acceptSuggestion", "Accept a TovikCue suggestion", [{ key: "Tab" }], "popup", scriptOnly),
  row(
    "leaveEditor",
    "Move the keyboard focus out of the script",
    [{ key: "Tab", shift: true }],
    "editor",
    scriptOnly,
  ),
  row("dismiss", "Dismiss a popup", [{ key: "Escape" }], "popup", scriptOnly),
  row("pageBreak", "Page break", [mod("Enter")], "editor", scriptOnly, false),
  row("addNote", "Add a TovikNote", [mod("n", { alt: true })], "editor", scriptOnly, false),
  row("quickTag", "Tag the selection", [mod("t", { alt: true })], "editor", scriptOnly, false),
  row("paste", "Paste", [mod("v")], "editor", scriptOnly, false),
  row("cut", "Cut", [mod("x")], "editor", scriptOnly, false),
  row("copy", "Copy", [mod("c")], "editor", scriptOnly, false),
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

/** The platforms whose keys are named differently: a Mac's ⌘ ⌥ ⇧, every other's Ctrl Alt Shift. */
export type KeyPlatform = "mac" | "pc";

/**
 * The platform the page runs on: the one the desktop host names, else the browser's own (the
 * web build in a browser).
 */
export function keyPlatform(): KeyPlatform {
  const host = (globalThis as { __BREVANE_HOST__?: { platform?: unknown } }).__BREVANE_HOST__;
  const named = host?.platform;
  const platform = typeof named === "string" ? named : (globalThis.navigator?.platform ?? "");
  return /^(mac|darwin)|Mac|iPhone|iPad/.test(platform) ? "mac" : "pc";
}

// Keys whose shown name is not the value KeyboardEvent.key reports ("=" is the plus key unshifted).
const keyNames: Readonly<Record<KeyPlatform, Readonly<Record<string, string>>>> = {
  pc: { "=": "+", "-": "−", Escape: "Esc", Wheel: "mouse wheel" },
  // The wheel is no key, so a Mac writes it apart from its modifier.
  mac: { "=": "+", "-": "−", Escape: "⎋", Enter: "↩", Tab: "⇥", Wheel: " mouse wheel" },
};

/** One press as the platform writes it: "Ctrl+Shift+S" on Linux and Windows, "⇧⌘S" on a Mac. */
export function pressLabel(press: KeyPress, platform: KeyPlatform = keyPlatform()): string {
  const name =
    keyNames[platform][press.key] ?? (press.key.length === 1 ? press.key.toUpperCase() : press.key);
  if (platform === "mac") {
    // A Mac writes its modifiers in the order ⌥ ⇧ ⌘, without separators.
    return `${press.alt ? "⌥" : ""}${press.shift ? "⇧" : ""}${press.mod ? "⌘" : ""}${name}`;
  }
  const parts = [press.mod && "Ctrl", press.alt && "Alt", press.shift && "Shift", name];
  return parts.filter(Boolean).join("+");
}

/** Ctrl, or ⌘ on a Mac, named alone: for texts about a click or the wheel with it held. */
export function modifierLabel(platform: KeyPlatform = keyPlatform()): string {
  return platform === "mac" ? "⌘" : "Ctrl";
}

/** The keys of `entry` as shown: each distinct press, "or" between them, then what follows. */
export function shortcutLabel(entry: KeyboardShortcut, platform: KeyPlatform = keyPlatform()) {
  const presses = [...new Set(entry.presses.map((press) => pressLabel(press, platform)))];
  const keys = presses.join(" or ");
  return entry.then ? `${keys}, then ${entry.then}` : keys;
}

/**
 * The keys that make the current line an element of `type`: Ctrl (⌘ on a Mac), Alt and a digit
 * for the first eight types (the editor's key map binds them by their place), the words of the
 * model for the others, which are reached from an empty line.
 */
export function elementShortcutLabel(type: ElementType, platform: KeyPlatform = keyPlatform()) {
  const digit = shortcutElementTypes.indexOf(type) + 1;
  return digit > 0
    ? pressLabel(mod(String(digit), { alt: true }), platform)
    : (elementTypeShortcuts[type] ?? "");
}

/** The keys of the row `id` as shown. */
export function shortcutKeys(id: string): string {
  return shortcutLabel(shortcut(id));
}

/** A tooltip naming the keys of `id`: "Save (Ctrl+S)", or with `rest` after the keys. */
export function withShortcut(text: string, id: string, rest = ""): string {
  return `${text} (${shortcutKeys(id)})${rest}`;
}

/** The parts of a key event a match reads. */
interface PressedKey {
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
