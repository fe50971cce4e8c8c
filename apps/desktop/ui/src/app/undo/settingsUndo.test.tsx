import { fireEvent, render, renderHook, screen } from "@testing-library/react";
import { closeHistory, undoDepth } from "prosemirror-history";
import { Selection } from "prosemirror-state";
import { createRef } from "react";
import { describe, expect, it } from "vitest";
import { fakeLayout, testElements } from "../../../tests/support/editorTestState";
import { ScriptEditor } from "../../editor/ScriptEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { LibraryService } from "../../library/libraryService";
import { scriptContentOf } from "../../model/scriptContent";
import { AppStore, initialState } from "../appState";
import { PreferencesHost } from "../../settings/host/PreferencesHost";
import { newEditorStep } from "./settingsUndo";
import { undoMessages } from "./undoRouting";
import { useAppUndo } from "./useAppUndo";

fakeLayout();

const scenes = "Scenes across pages";
const sentences = "Keep sentences whole at page breaks";

/**
 * The App's undo over a real script editor holding "Mara", with the Preferences open at the
 * Continuations section in `view`.
 */
function frame(view = "script") {
  const store = new AppStore(initialState("en"));
  store.set({ openDialog: "preferences:continuations" });
  const ref = createRef<ScriptEditorHandle>();
  const undo = renderHook(() => useAppUndo({ store, editor: () => ref.current }, 0, view)).result
    .current;
  render(
    <ScriptEditor
      content={scriptContentOf({ elements: testElements([["action", "Mara"]]) })}
      ref={ref}
    />,
  );
  const host = {
    store,
    editor: () => ref.current,
    library: {} as LibraryService,
    changeSettings: undo.changeSettings,
  };
  const dialog = render(<PreferencesHost {...host} state={store.get()} />);
  store.subscribe(() => dialog.rerender(<PreferencesHost {...host} state={store.get()} />));
  const editor = ref.current!.view()!;
  editor.dispatch(editor.state.tr.setSelection(Selection.atEnd(editor.state.doc)));
  const settings = () => store.get().document.project.settings;
  return {
    store,
    undo,
    editor,
    settings,
    toggle: (name: string) => fireEvent.click(screen.getByRole("checkbox", { name })),
    /** One editor step of its own, however soon after the last. */
    type: (text: string) => editor.dispatch(closeHistory(editor.state.tr.insertText(text))),
    /** Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z pressed in the script. */
    key: (key: "z" | "y", shiftKey = false) =>
      fireEvent.keyDown(editor.dom, { key, ctrlKey: true, shiftKey }),
    /** What an Undo or Redo can change: the script's text, the split-scenes switch, the key. */
    seen: () => [
      editor.state.doc.textContent,
      settings().continuations?.split_scenes ?? false,
      "continuations" in settings(),
    ],
  };
}

describe("the continuation switches in the script's undo", () => {
  it("takes a switch back with Ctrl+Z, dropping the key at the defaults, and restores it", () => {
    const f = frame();
    f.toggle(scenes);
    f.toggle(sentences);
    expect(f.settings()).toMatchObject({ whole_sentences: false });
    f.key("z");
    expect(f.settings()).not.toHaveProperty("whole_sentences");
    f.key("z");
    expect(f.seen()).toEqual(["Mara", false, false]);
    expect(f.store.get().dirty).toBe(true);
    f.key("y");
    expect(f.seen()).toEqual(["Mara", true, true]);
    f.key("z", true);
    expect(f.settings().whole_sentences).toBe(false);
  });

  it("orders switch changes with the editor's steps, through the keys and the ribbon", () => {
    const f = frame();
    f.type(" one");
    f.toggle(scenes);
    f.type(" two");
    f.key("z");
    expect(f.seen()).toEqual(["Mara one", true, true]);
    f.key("z");
    expect(f.seen()).toEqual(["Mara one", false, false]);
    f.undo.undoRedo("undo");
    expect(f.seen()).toEqual(["Mara", false, false]);
    f.undo.undoRedo("redo");
    f.undo.undoRedo("redo");
    expect(f.seen()).toEqual(["Mara one", true, true]);
    f.key("y");
    expect(f.seen()).toEqual(["Mara one two", true, true]);

    // A new editor step after the switch was taken back ends its redo.
    f.key("z");
    f.key("z");
    f.type(" three");
    f.key("y");
    expect(f.seen()).toEqual(["Mara one three", false, false]);
    f.key("z");
    f.key("z");
    expect(f.seen()).toEqual(["Mara", false, false]);
  });

  it("keeps its order when the editor forgets its oldest steps", () => {
    const f = frame();
    for (let i = 0; i < 10; i += 1) f.type("a");
    f.toggle(scenes);
    for (let i = 0; i < 111; i += 1) f.type("b");
    const kept = undoDepth(f.editor.state);
    expect(kept).toBeLessThan(121);
    for (let i = 0; i < kept; i += 1) f.key("z");
    expect(f.seen()[1]).toBe(true);
    f.key("z");
    expect(f.seen()[1]).toBe(false);
  });

  it("on the Beat Board, goes in turn with the board's steps and says nothing of the outline", () => {
    const f = frame("beatBoard");
    f.toggle(scenes);
    f.undo.boardUndoRedo("undo");
    expect(f.seen()).toEqual(["Mara", false, false]);
    expect(f.store.get().statusMessage).not.toBe(undoMessages.outline.undo);
    f.undo.boardUndoRedo("redo");
    expect(f.seen()).toEqual(["Mara", true, true]);
  });
});

describe("newEditorStep", () => {
  it.each([
    ["a new step", { undo: 3, redo: 0 }, { undo: 4, redo: 0 }, 0],
    ["a new step after undoing", { undo: 3, redo: 2 }, { undo: 4, redo: 0 }, 0],
    ["a step merged into the last", { undo: 3, redo: 0 }, { undo: 3, redo: 0 }, null],
    ["an undo", { undo: 3, redo: 0 }, { undo: 2, redo: 1 }, null],
    ["a new step forgetting 21 old ones", { undo: 120, redo: 0 }, { undo: 100, redo: 0 }, 21],
  ])("reads %s", (_name, last, now, dropped) => {
    expect(newEditorStep(last, now)).toBe(dropped);
  });
});
