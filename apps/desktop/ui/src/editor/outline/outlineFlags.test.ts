import { EditorState } from "prosemirror-state";
import type { DecorationSet } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import type { OutlineItem } from "../../model/document";
import { outlineItemsOf } from "../convert/fromEditor";
import { scriptToEditorDoc } from "../convert/toEditor";
import { testElements } from "../../../tests/support/editorTestState";
import { outlineFlagsPlugin } from "./outlineFlags";

function outlined(items: OutlineItem[], opened: string[] = []) {
  const doc = scriptToEditorDoc({
    elements: testElements([
      ["scene_heading", "A"],
      ["action", "a"],
      ["scene_heading", "B"],
      ["action", "b"],
    ]),
    outline: items,
  });
  const plugin = outlineFlagsPlugin(() => ({ flags: true, onOpen: (id) => opened.push(id) }));
  return EditorState.create({ doc, plugins: [plugin] });
}

const nodeRange = (state: EditorState, index: number) => {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += state.doc.child(i).nodeSize;
  return [pos, pos + state.doc.child(index).nodeSize] as const;
};

describe("keeping outline items attached", () => {
  it("moves an item whose element is deleted to the element now there, and drops a lost end", () => {
    const state = outlined([
      { id: "x", level: 1, title: "", element_id: "e2", end_element_id: "e3" },
    ]);
    const [from] = nodeRange(state, 1);
    const [, to] = nodeRange(state, 2);
    const after = state.applyTransaction(state.tr.delete(from, to)).state;
    expect(outlineItemsOf(after.doc)).toEqual([{ id: "x", level: 1, title: "", element_id: "e4" }]);
  });

  it("keeps script order when scenes move", () => {
    const state = outlined([
      { id: "a", level: 1, title: "", element_id: "e1" },
      { id: "b", level: 1, title: "", element_id: "e3" },
    ]);
    const [from, to] = [0, nodeRange(state, 1)[1]];
    const slice = state.doc.slice(from, to);
    const tr = state.tr.insert(state.doc.content.size, slice.content).delete(from, to);
    const after = state.applyTransaction(tr).state;
    expect(outlineItemsOf(after.doc).map((i) => i.id)).toEqual(["b", "a"]);
  });

  it("draws one flag per element with a button per item, lowest level first", () => {
    const opened: string[] = [];
    const state = outlined(
      [
        { id: "deep", level: 2, title: "Turn", element_id: "e1" },
        { id: "top", level: 1, title: "", element_id: "e1", color: "red" },
      ],
      opened,
    );
    const drawn = (state.plugins[0]!.getState(state) as DecorationSet).find();
    const widgets = drawn.filter((d) => d.from === d.to);
    expect(widgets).toHaveLength(1);
    // The flagged element is marked as the flag's containing block.
    expect(drawn.filter((d) => d.from !== d.to).map((d) => [d.from, d.to])).toEqual([
      nodeRange(state, 0),
    ]);
    const flag = (widgets[0] as unknown as { type: { toDOM: () => HTMLElement } }).type.toDOM();
    const buttons = [...flag.querySelectorAll("button")];
    expect(buttons.map((b) => b.title)).toEqual([
      "Outline 1: Untitled. Not printed. Click to show it in the Navigator",
      "Outline 2: Turn. Not printed. Click to show it in the Navigator",
    ]);
    buttons[1]!.click();
    expect(opened).toEqual(["deep"]);
  });

  it("after edits next to and inside flagged elements, draws what a fresh drawing does", () => {
    let state = outlined([
      { id: "a", level: 1, title: "", element_id: "e2" },
      { id: "b", level: 1, title: "", element_id: "e3" },
    ]);
    const drawing = (s: EditorState) =>
      (s.plugins[0]!.getState(s) as DecorationSet)
        .find()
        .map((d) => `${d.from}-${d.to}`)
        .sort();
    const edits = [
      (s: EditorState) => s.tr.insertText("x", nodeRange(s, 0)[1] - 1), // just before a flagged element
      (s: EditorState) => s.tr.insertText("y", nodeRange(s, 1)[0] + 1), // at a flag
      (s: EditorState) => s.tr.insertText("z", nodeRange(s, 3)[0] + 1), // just after
      (s: EditorState) => s.tr.split(nodeRange(s, 1)[0] + 2), // splitting a flagged element
      (s: EditorState) => s.tr.join(nodeRange(s, 2)[0]), // and joining it again
    ];
    for (const edit of edits) {
      state = state.apply(edit(state));
      const fresh = EditorState.create({ doc: state.doc, plugins: state.plugins });
      expect(drawing(state)).toEqual(drawing(fresh));
    }
  });
});
