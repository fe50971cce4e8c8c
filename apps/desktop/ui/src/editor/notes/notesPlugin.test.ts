import { Slice } from "prosemirror-model";
import type { Attrs } from "prosemirror-model";
import type { Decoration } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { notesOfDoc } from "../convert/fromEditor";
import { run, select, stateOf } from "../../../tests/support/editorTestState";
import {
  activeNoteIds,
  addNoteCommand,
  deleteNoteCommand,
  focusedNoteId,
  notesKey,
  notesPlugin,
  updateNoteCommand,
} from "./notesPlugin";

const plugins = () => [notesPlugin(() => () => {})];

describe("notes in the editor", () => {
  it("a note over two elements is one note with one marker", () => {
    let state = stateOf(
      [
        ["action", "one two"],
        ["action", "three"],
      ],
      plugins(),
    );
    state = select(state, [0, 4], [1, 3]);
    state = run(state, addNoteCommand("n1"))!;
    expect(notesOfDoc(state.doc)).toEqual([
      {
        id: "n1",
        text: "",
        color: "yellow",
        anchor: { from: { element_id: "e1", offset: 4 }, to: { element_id: "e2", offset: 3 } },
      },
    ]);
    expect(focusedNoteId(state)).toBe("n1");
    const decorations = notesKey.getState(state)!.decorations.find();
    expect(decorations.filter((d) => d.from === d.to)).toHaveLength(1);
    // The focused runs, and the marker's element marked as its containing block.
    const attrsOf = (d: Decoration) => (d as unknown as { type: { attrs: Attrs } }).type.attrs;
    const spans = decorations.filter((d) => d.from !== d.to).sort((a, b) => a.from - b.from);
    expect(spans.map((d) => attrsOf(d).class)).toEqual([
      "bv-mark-anchor",
      "is-note-focused",
      "is-note-focused",
    ]);
    expect(activeNoteIds(select(state, [1, 1]))).toEqual(["n1"]);
  });

  it("notes the caret's element, and nothing in an empty element", () => {
    const state = select(
      stateOf(
        [
          ["action", "abc"],
          ["action", ""],
        ],
        plugins(),
      ),
      [0, 1],
    );
    expect(notesOfDoc(run(state, addNoteCommand("n"))!.doc)[0]!.anchor.to.offset).toBe(3);
    expect(run(select(state, [1, 0]), addNoteCommand("n"))).toBe(null);
  });

  it("updates all runs, refuses a change that changes nothing, and deletes", () => {
    let state = select(
      stateOf(
        [
          ["action", "a"],
          ["action", "b"],
        ],
        plugins(),
      ),
      [0, 0],
      [1, 1],
    );
    state = run(state, addNoteCommand("n"))!;
    expect(run(state, updateNoteCommand("n", { text: "", color: "yellow" }))).toBe(null);
    state = run(state, updateNoteCommand("n", { text: "why?", resolved: true }))!;
    expect(notesOfDoc(state.doc)).toMatchObject([{ text: "why?", resolved: true }]);
    expect(notesOfDoc(run(state, deleteNoteCommand("n"))!.doc)).toEqual([]);
    expect(run(state, deleteNoteCommand("other"))).toBe(null);
  });

  it("pasting drops notes", () => {
    let state = select(stateOf([["action", "abc"]], plugins()), [0, 0], [0, 3]);
    state = run(state, addNoteCommand("n"))!;
    const slice = state.doc.slice(1, 4);
    const transform = state.plugins[0]!.props.transformPasted!;
    const pasted: Slice = transform.call(state.plugins[0]!, slice, undefined as never, false);
    let marks = 0;
    pasted.content.descendants((node) => {
      marks += node.marks.length;
    });
    expect(marks).toBe(0);
  });
});
