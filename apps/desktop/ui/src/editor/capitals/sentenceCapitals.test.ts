import { history, undo } from "prosemirror-history";
import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { mountView, typeText } from "../../../tests/support/editorTestView";
import { atSentenceStart, sentenceCapitalsPlugin } from "./sentenceCapitals";

let view: EditorView | null = null;

beforeAll(fakeLayout);
afterEach(() => {
  view?.destroy();
  view = null;
});

function editor(type = "action", text = ""): EditorView {
  view = mountView([[type, text]], [history(), sentenceCapitalsPlugin(() => true)]);
  return view;
}

describe("atSentenceStart", () => {
  it.each([
    ["", true],
    ["  ", true],
    ["He left.\n  ", true],
    ['"', true],
    ["He left. ", true],
    ["Really?! ", true],
    ['She said "go." ', true],
    ["He left. (", true],
    ["He left.", false],
    ["Wait... ", false],
    ["Dr. ", false],
    ["See fig. ", false],
    ["Plan B. ", false],
    ["e.g. ", false],
    ["word ", false],
  ])("%j → %s", (text, expected) => {
    expect(atSentenceStart(text)).toBe(expected);
  });
});

describe("sentenceCapitalsPlugin", () => {
  it("capitalises sentence starts as they are typed, not after an abbreviation or ellipsis", () => {
    const view = editor();
    typeText(view, "he met dr. smith. then... nothing. ñu");
    expect(view.state.doc.textContent).toBe("He met dr. smith. Then... nothing. Ñu");
  });

  it("gives the small letter back on Undo and leaves it small when retyped over", () => {
    const view = editor();
    typeText(view, "a");
    expect(view.state.doc.textContent).toBe("A");
    undo(view.state, view.dispatch);
    expect(view.state.doc.textContent).toBe("a");
    typeText(view, "b");
    expect(view.state.doc.textContent).toBe("ab");
  });

  it("acts only in prose elements", () => {
    const view = editor("parenthetical");
    typeText(view, "beat");
    expect(view.state.doc.textContent).toBe("beat");
  });
});
