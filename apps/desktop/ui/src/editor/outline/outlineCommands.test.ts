import { history, undo } from "prosemirror-history";
import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { outlineItemsOf, outlineLayersOf } from "../convert/fromEditor";
import { scriptToEditorDoc } from "../convert/toEditor";
import { run, testElements } from "../../../tests/support/editorTestState";
import {
  addOutlineLayer,
  insertOutlineItem,
  moveOutlineLayer,
  removeOutlineLayer,
  renameOutlineLayer,
  updateOutlineItem,
} from "./outlineCommands";
import type { OutlineItem } from "../../model/document";

const item = (id: string, level: number, element_id: string): OutlineItem => ({
  id,
  level,
  title: id,
  element_id,
});

function outlined(items: OutlineItem[], layers: string[] = []): EditorState {
  const elements = testElements([
    ["action", "a"],
    ["action", "b"],
    ["action", "c"],
  ]);
  const doc = scriptToEditorDoc({ elements, outline: items, outline_layers: layers });
  return EditorState.create({ doc, plugins: [history()] });
}

const levels = (state: EditorState) =>
  (outlineItemsOf(state.doc) as OutlineItem[]).map((i) => `${i.id}:${i.level}`);

describe("outline layers", () => {
  it("removing layer 2 of 3 drops its items, lifts deeper ones, and undoes in one step", () => {
    const before = outlined(
      [item("a", 1, "e1"), item("b", 2, "e2"), item("c", 3, "e3")],
      ["A", "B", "C"],
    );
    const after = run(before, removeOutlineLayer(2))!;
    expect(levels(after)).toEqual(["a:1", "c:2"]);
    expect(outlineLayersOf(after.doc)).toEqual(["A", "C"]);
    expect(levels(run(after, undo)!)).toEqual(["a:1", "b:2", "c:3"]);
  });

  it("refuses a ninth layer and removing the only layer", () => {
    const eight = outlined([], ["1", "2", "3", "4", "5", "6", "7", "8"]);
    expect(run(eight, addOutlineLayer("x"))).toBe(null);
    expect(run(outlined([], ["Only"]), removeOutlineLayer(1))).toBe(null);
  });

  it("stores the two default names as an empty list and tidies new names", () => {
    let state = outlined([], ["Acts", "Outline 2"]);
    state = run(state, renameOutlineLayer(1, "Outline 1"))!;
    expect(outlineLayersOf(state.doc)).toEqual([]);
    state = run(state, addOutlineLayer("  Story \t lines "))!;
    expect(outlineLayersOf(state.doc)).toEqual(["Outline 1", "Outline 2", "Story lines"]);
    expect(outlineLayersOf(run(outlined([]), addOutlineLayer())!.doc)[2]).toBe("Outline 3");
  });

  it("swapping two layers swaps their items' levels", () => {
    const state = run(
      outlined([item("a", 1, "e1"), item("b", 2, "e2")], ["A", "B"]),
      moveOutlineLayer(1, 1),
    )!;
    expect(outlineLayersOf(state.doc)).toEqual(["B", "A"]);
    expect(levels(state)).toEqual(["a:2", "b:1"]);
  });
});

describe("outline items", () => {
  it("inserts in script order, one item per beat, goal in eighths", () => {
    let state = outlined([item("late", 1, "e3")]);
    state = run(
      state,
      insertOutlineItem("x", 1, { at: 0, endAt: 9, beat_id: "beat", goal: { from: 1.06, to: 2 } }),
    )!;
    state = run(state, insertOutlineItem("y", 2, { at: 1, beat_id: "beat" }))!;
    expect(outlineItemsOf(state.doc)).toEqual([
      { id: "y", level: 2, title: "", element_id: "e2", beat_id: "beat" },
      item("late", 1, "e3"),
    ]);
    expect(run(state, insertOutlineItem("z", 3))).toBe(null);
  });

  it("tidies titles and refuses an update that changes nothing", () => {
    const state = outlined([item("a", 1, "e1")]);
    expect(run(state, updateOutlineItem("a", { title: "a", summary: "" }))).toBe(null);
    const next = run(state, updateOutlineItem("a", { title: "one\tand\r\ntwo", color: "red" }))!;
    expect(outlineItemsOf(next.doc)[0]).toMatchObject({ title: "one and two", color: "red" });
  });
});
