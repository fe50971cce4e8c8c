import { act, renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { AppUndoHistory, type UndoDirection } from "../../kit/undoHistory";
import { AppStore } from "../appState";
import { createAppUndo, useAppUndo, type AppUndo } from "./useAppUndo";
import { createUndoRouting, undoMessages } from "./undoRouting";

/** An editor whose history is a list of named steps. */
function fakeEditor() {
  const editor = {
    past: [] as string[],
    future: [] as string[],
    step(name: string) {
      editor.past.push(name);
      editor.future = [];
    },
    undo: () => move(editor.past, editor.future),
    redo: () => move(editor.future, editor.past),
  };
  const move = (from: string[], to: string[]) => {
    const step = from.pop();
    if (step === undefined) return false;
    to.push(step);
    return true;
  };
  return editor;
}

/** The frame with a board of `{ step }` records, one view and a fake editor. */
function frame(view = "beatBoard") {
  const store = new AppStore();
  const editor = fakeEditor();
  const where = { view };
  const undo = createAppUndo({ store, editor: () => editor, view: () => where.view });
  const board = () => store.get().document.project.beat_board?.step;
  // A board change the way the planning commands make one: the stored board is recorded first.
  const change = (step: number, key: string | null = null, now = step * 10_000) => {
    undo.history.record(store.get().document.project.beat_board, key, now);
    store.updateDocument((doc) => ({ ...doc, project: { ...doc.project, beat_board: { step } } }));
  };
  const outlineStep = (name: string) => {
    editor.step(name);
    undo.history.recordOther();
  };
  const press = (direction: UndoDirection, route: keyof AppUndo = "boardUndoRedo") => {
    (undo[route] as (d: UndoDirection) => void)(direction);
    return { board: board(), status: store.get().statusMessage };
  };
  return { store, editor, where, undo, board, change, outlineStep, press };
}

describe("the Beat Board's undo route", () => {
  it("takes back 200 of 201 changes, then has nothing to undo", () => {
    const f = frame();
    for (let i = 1; i <= 201; i += 1) f.change(i);
    for (let i = 200; i >= 1; i -= 1) expect(f.press("undo").board).toBe(i);
    expect(f.press("undo")).toEqual({ board: 1, status: undoMessages.nothingOnBoard.undo });
  });

  it("merges a burst with one key, and takes the board back to absent", () => {
    const f = frame();
    f.change(1, "nudge", 0);
    f.change(2, "nudge", 1000);
    f.change(3, "nudge", 2000);
    expect(f.press("undo").board).toBeUndefined();
    expect("beat_board" in f.store.get().document.project).toBe(false);
    expect(f.store.get().dirty).toBe(true);
    expect(f.press("redo").board).toBe(3);
    expect(f.press("redo").status).toBe(undoMessages.nothingOnBoard.redo);
  });

  it("undoes and redoes board changes and outline steps in the order they were made", () => {
    const f = frame();
    f.change(1);
    f.outlineStep("outline item");
    f.change(2);
    expect(f.press("undo").board).toBe(1);
    expect(f.press("undo")).toEqual({ board: 1, status: undoMessages.outline.undo });
    expect(f.editor.past).toEqual([]);
    expect(f.press("undo").board).toBeUndefined();
    expect(f.press("redo").board).toBe(1);
    expect(f.press("redo")).toEqual({ board: 1, status: undoMessages.outline.redo });
    expect(f.editor.past).toEqual(["outline item"]);
    expect(f.press("redo").board).toBe(2);
  });

  it("empties both redo lists when a new board change follows an Undo", () => {
    const f = frame();
    f.change(1);
    f.outlineStep("outline item");
    f.press("undo");
    f.press("undo");
    f.change(5);
    expect(f.press("redo").status).toBe(undoMessages.nothingOnBoard.redo);
    expect(f.editor.future).toEqual(["outline item"]);
  });

  it("forgets outline steps after a visit to the script, and after a load forgets everything", () => {
    const store = new AppStore();
    const editor = fakeEditor();
    const hook = renderHook(
      ({ view, generation }) => useAppUndo({ store, editor: () => editor }, generation, view),
      { initialProps: { view: "beatBoard", generation: 0 } },
    );
    const undo = hook.result.current;
    undo.history.record(undefined, null, 0);
    store.updateDocument((doc) => ({ ...doc, project: { ...doc.project, beat_board: { a: 1 } } }));
    editor.step("outline item");
    undo.history.recordOther();

    hook.rerender({ view: "script", generation: 0 });
    editor.step("typing");
    hook.rerender({ view: "beatBoard", generation: 0 });
    act(() => undo.boardUndoRedo("undo"));
    expect(store.get().document.project.beat_board).toBeUndefined();
    act(() => undo.boardUndoRedo("undo"));
    expect(store.get().statusMessage).toBe(undoMessages.nothingOnBoard.undo);
    expect(editor.past).toEqual(["outline item", "typing"]);

    undo.history.record(undefined, null, 1);
    hook.rerender({ view: "beatBoard", generation: 1 });
    expect(undo.history.next("undo")).toBeNull();
    expect(hook.result.current).toBe(undo);
  });
});

describe("the frame's undo routes", () => {
  const field = document.createElement("input");
  const button = document.createElement("button");

  it.each([
    ["titlePage", button, "field"],
    ["beatBoard", field, "field"],
    ["beatBoard", button, "board"],
    ["script", field, "editor"],
    ["indexCards", null, "editor"],
    ["pageOverview", null, "editor"],
  ] as const)("in %s with %s focused, Undo goes to the %s", (view, focused, target) => {
    const reached: string[] = [];
    const history = new AppUndoHistory<number>();
    history.record(0, null, 0);
    const routing = createUndoRouting<number>({
      history,
      editor: () => ({ undo: () => reached.push("editor") > 0, redo: () => false }),
      view: () => view,
      focused: () => focused,
      board: () => 1,
      setBoard: () => reached.push("board"),
      status: () => {},
      fieldCommand: (direction) => reached.push(`field ${direction}`),
    });
    routing.undoRedo("undo");
    expect(reached).toEqual([target === "field" ? "field undo" : target]);
  });

  it("reports an empty script history only on the index cards' route", () => {
    const status = vi.fn();
    const routing = createUndoRouting<number>({
      history: new AppUndoHistory(),
      editor: () => ({ undo: () => false, redo: () => false }),
      view: () => "indexCards",
      focused: () => null,
      board: () => 0,
      setBoard: () => {},
      status,
      fieldCommand: () => {},
    });
    routing.undoRedo("undo");
    expect(status).not.toHaveBeenCalled();
    routing.scriptUndoRedo("undo");
    routing.scriptUndoRedo("redo");
    expect(status.mock.calls).toEqual([
      [undoMessages.nothingInScript.undo],
      [undoMessages.nothingInScript.redo],
    ]);
  });
});
