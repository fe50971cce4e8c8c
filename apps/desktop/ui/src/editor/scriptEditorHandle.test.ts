import { history, undo } from "prosemirror-history";
import { EditorState, TextSelection } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { afterEach, describe, expect, it } from "vitest";
import { charactersOf } from "./convert/fromEditor";
import { scriptToEditorDoc } from "./convert/toEditor";
import { createScriptEditorHandle } from "./scriptEditorHandle";
import { testElements, typesAndTexts } from "../../tests/support/editorTestState";

let view: EditorView | null = null;
afterEach(() => {
  view?.destroy();
  view = null;
});

function mounted() {
  const doc = scriptToEditorDoc({
    elements: testElements([["action", "Hello there."]]),
    characters: [{ id: "p1", name: "Nora" }],
  });
  const state = EditorState.create({ doc, plugins: [history()] });
  // Select "there" (the action's text starts at position 1).
  const selected = state.apply(state.tr.setSelection(TextSelection.create(state.doc, 7, 12)));
  view = new EditorView(document.createElement("div"), { state: selected });
  const handle = createScriptEditorHandle({
    view: () => view,
    pictureSize: () => ({ width: 1, height: 1 }),
    subscribe: () => () => {},
  });
  return { view, handle };
}

describe("typing a name from outside the editor", () => {
  it("replaces the selection and leaves the caret after the text", () => {
    const { view, handle } = mounted();
    expect(handle.insertText("")).toBe(false);
    expect(handle.insertText("Ada Lovelace")).toBe(true);
    expect(typesAndTexts(view.state)).toEqual([["action", "Hello Ada Lovelace."]]);
    expect(view.state.selection.from).toBe(7 + "Ada Lovelace".length);
  });

  it("adds a character once per name key, as one undoable change", () => {
    const { view, handle } = mounted();
    expect(handle.addCharacter("NORA")).toBe(false);
    expect(handle.addCharacter("  ")).toBe(false);
    expect(handle.addCharacter("Ada Lovelace")).toBe(true);
    expect(charactersOf(view.state.doc).map((p) => p.name)).toEqual(["Nora", "Ada Lovelace"]);
    undo(view.state, view.dispatch);
    expect(charactersOf(view.state.doc).map((p) => p.name)).toEqual(["Nora"]);
  });

  it("answers false without a view", () => {
    const handle = createScriptEditorHandle({
      view: () => null,
      pictureSize: () => ({ width: 1, height: 1 }),
      subscribe: () => () => {},
    });
    expect(handle.insertText("Ada")).toBe(false);
    expect(handle.addCharacter("Ada")).toBe(false);
  });
});
