import { history, undo } from "prosemirror-history";
import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { mountView, typeText } from "../../../tests/support/editorTestView";
import { atSentenceStart, sentenceCapitalsKey, sentenceCapitalsPlugin } from "./sentenceCapitals";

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

  it("keeps what is typed after a capital as its own undo step", () => {
    const view = editor();
    typeText(view, "ok");
    expect(view.state.doc.textContent).toBe("Ok");
    undo(view.state, view.dispatch);
    expect(view.state.doc.textContent).toBe("O");
    undo(view.state, view.dispatch);
    expect(view.state.doc.textContent).toBe("o");
  });

  it("draws the typed letter and its capital in one view update", () => {
    const view = editor();
    const updates = vi.spyOn(view, "updateState");
    typeText(view, "a");
    expect(view.state.doc.textContent).toBe("A");
    expect(updates).toHaveBeenCalledTimes(1);
  });

  it("acts only in prose elements", () => {
    const view = editor("parenthetical");
    typeText(view, "beat");
    expect(view.state.doc.textContent).toBe("beat");
  });

  it("keeps capitals and declined letters through edits elsewhere, and rereads a changed one", () => {
    const view = editor();
    typeText(view, "go. be. so");
    expect(view.state.doc.textContent).toBe("Go. Be. So");
    const positions = () => sentenceCapitalsKey.getState(view.state)!;
    expect(positions()).toEqual({ capitalised: [1, 5, 9], declined: [] });
    // Text put in front moves them all.
    view.dispatch(view.state.tr.insertText("Hi. ", 1));
    expect(positions()).toEqual({ capitalised: [5, 9, 13], declined: [] });
    // The S made small again becomes declined, and stays so as text moves it.
    view.dispatch(view.state.tr.insertText("s", 13, 14));
    expect(positions()).toEqual({ capitalised: [5, 9], declined: [13] });
    view.dispatch(view.state.tr.insertText("Ok. ", 1));
    expect(positions()).toEqual({ capitalised: [9, 13], declined: [17] });
  });
});
