import { describe, expect, it } from "vitest";
import { shortcutFor, type ShortcutContext, type ShortcutKey } from "./shortcuts";

const key = (text: string, extra: Partial<ShortcutKey> = {}): ShortcutKey => ({
  key: text,
  ctrlKey: true,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  defaultPrevented: false,
  inField: false,
  ...extra,
});
const editor: ShortcutContext = { screen: "editor", view: "script", dialogOpen: false };
const home: ShortcutContext = { ...editor, screen: "home" };

describe("window shortcuts", () => {
  it.each([
    ["Ctrl S in the editor", key("s"), editor, "save"],
    ["Ctrl Shift S", key("S", { shiftKey: true }), editor, "saveAs"],
    ["Ctrl S on the home screen is swallowed", key("s"), home, "swallow"],
    ["⌘ O anywhere", key("o", { ctrlKey: false, metaKey: true }), home, "open"],
    ["Ctrl N", key("n"), editor, "new"],
    ["Ctrl Alt S is not ours", key("s", { altKey: true }), editor, null],
    ["plain S", key("s", { ctrlKey: false }), editor, null],
    ["Ctrl G in the script", key("g"), editor, "goToPage"],
    ["Ctrl G in the page overview", key("g"), { ...editor, view: "pageOverview" }, "goToPage"],
    ["Ctrl G in the index cards", key("g"), { ...editor, view: "indexCards" }, null],
    ["Ctrl Shift G", key("G", { shiftKey: true }), editor, null],
    ["Ctrl G on the home screen", key("g"), home, null],
    ["Ctrl F in the script finds", key("f"), editor, "find"],
    [
      "⌘ H in the page overview replaces",
      key("h", { ctrlKey: false, metaKey: true }),
      { ...editor, view: "pageOverview" },
      "replace",
    ],
    ["Ctrl F in the script's own field still finds", key("f", { inField: true }), editor, "find"],
    ["Ctrl Shift F", key("F", { shiftKey: true }), editor, null],
    ["Ctrl F on the Beat Board", key("f"), { ...editor, view: "beatBoard" }, null],
    ["Ctrl H on the home screen", key("h"), home, null],
    ["Ctrl Z outside a field undoes", key("z"), editor, "undo"],
    ["Ctrl Shift Z redoes", key("Z", { shiftKey: true }), editor, "redo"],
    ["Ctrl Y redoes", key("y"), editor, "redo"],
    ["Ctrl Z in a field is the field's", key("z", { inField: true }), editor, null],
    ["Ctrl Z with a dialog open", key("z"), { ...editor, dialogOpen: true }, null],
    ["Ctrl Z already handled", key("z", { defaultPrevented: true }), editor, null],
    ["Ctrl Z on the home screen", key("z"), home, null],
    ["Ctrl P on the Beat Board prints", key("p"), { ...editor, view: "beatBoard" }, "print"],
    [
      "Ctrl Shift E in the index cards exports",
      key("E", { shiftKey: true }),
      { ...editor, view: "indexCards" },
      "export",
    ],
    ["Ctrl P on the home screen is swallowed", key("p"), home, "swallow"],
    [
      "Ctrl P over an open dialog is swallowed",
      key("p"),
      { ...editor, dialogOpen: true },
      "swallow",
    ],
    ["Ctrl Shift P", key("P", { shiftKey: true }), editor, null],
    ["Ctrl Alt P", key("p", { altKey: true }), editor, null],
    ["Ctrl = zooms in", key("="), editor, "zoomIn"],
    [
      "Ctrl Shift + zooms in",
      key("+", { shiftKey: true }),
      { ...editor, view: "titlePage" },
      "zoomIn",
    ],
    ["Ctrl − in the page view zooms out", key("-"), { ...editor, view: "pageView" }, "zoomOut"],
    ["Ctrl 0 in the page overview", key("0"), { ...editor, view: "pageOverview" }, "zoomReset"],
    [
      "Ctrl 0 the Beat Board handled itself",
      key("0", { defaultPrevented: true }),
      { ...editor, view: "beatBoard" },
      null,
    ],
    ["Ctrl 0 on the home screen", key("0"), home, null],
  ] as const)("%s", (_, pressed, context, expected) => {
    expect(shortcutFor(pressed, context)).toBe(expected);
  });
});
