import { history, undo } from "prosemirror-history";
import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { mountView, typeText } from "../../../tests/support/editorTestView";
import { capitalIPlugin, loneIOffset } from "./capitalI";

let view: EditorView | null = null;
let on = true;

beforeAll(fakeLayout);
afterEach(() => {
  view?.destroy();
  view = null;
  on = true;
});

function editor(type = "dialogue", text = ""): EditorView {
  view = mountView([[type, text]], [history(), capitalIPlugin(() => on)]);
  return view;
}

describe("loneIOffset", () => {
  it.each([
    ["i", 0],
    ["so i", 3],
    ["i'm", 0],
    ["so i\u2019ll,", 3],
    ['"i"', 1],
    ["(i)]", 1],
    ["hi", -1],
    ["x.i", -1],
    ["pi-i", -1],
    ["o'i", -1],
    ["_i", -1],
    ["i'x", -1],
    ["I", -1],
  ])("%j → %d", (text, offset) => {
    expect(loneIOffset(text)).toBe(offset);
  });
});

describe("capitalIPlugin", () => {
  it.each([" ", ",", "?", "\u2026", ")"])("capitalises after %j in dialogue", (trigger) => {
    const view = editor();
    typeText(view, `so i${trigger}`);
    expect(view.state.doc.textContent).toBe(`so I${trigger}`);
  });

  it("gives the small i back on one Undo, and leaves it small as typing goes on", () => {
    const view = editor();
    typeText(view, "i ");
    expect(view.state.doc.textContent).toBe("I ");
    undo(view.state, view.dispatch);
    expect(view.state.doc.textContent).toBe("i ");
    typeText(view, "know, i ");
    expect(view.state.doc.textContent).toBe("i know, I ");
  });

  it.each([
    ["scene_heading", true],
    ["character", true],
    ["action", false],
  ])("in a %s, switched on: %s, leaves it alone", (type, switchedOn) => {
    on = switchedOn;
    const view = editor(type === "action" ? "action" : type);
    typeText(view, "i ");
    expect(view.state.doc.textContent).toBe("i ");
  });
});
