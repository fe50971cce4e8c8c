import { describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { select, stateOf } from "../../../tests/support/editorTestState";
import type { ScreenplayElement } from "../../model/document";
import { EditorState } from "prosemirror-state";
import { emptySelectionFormat, selectionFormat } from "./selectionFormat";

const elements = [
  { id: "h1", type: "scene_heading", text: "INT. A - DAY" },
  {
    id: "h2",
    type: "scene_heading",
    text: "EXT. B - DAY",
    omitted_scene: { text: "EXT. B - DAY" },
  },
  {
    id: "a",
    type: "action",
    text: "abcdef",
    starts_new_page: true,
    styles: [
      { style: "bold", from: 0, to: 4 },
      { style: "italic", from: 2, to: 4 },
      { style: "color", from: 0, to: 6, value: "#1565c0" },
    ],
    tags: [
      { item: "t2", from: 3, to: 5 },
      { item: "t1", from: 0, to: 6 },
    ],
  },
] as ScreenplayElement[];

describe("selectionFormat", () => {
  it("reports the empty state for an empty script's start", () => {
    expect(selectionFormat(stateOf([["action", ""]]))).toEqual({
      ...emptySelectionFormat,
      scene: -1,
    });
  });

  it("reads the marks every run of a range carries, the scene and the element", () => {
    const state = select(
      EditorState.create({ doc: elementsToEditorDoc(elements) }),
      [2, 1],
      [2, 4],
    );
    expect(selectionFormat(state)).toEqual({
      ...emptySelectionFormat,
      bold: true,
      color: "#1565c0",
      hasSelection: true,
      sceneOmitted: true,
      pageBreak: true,
      tags: "t1,t2",
      scene: 1,
      element: 2,
    });
  });

  it("reads the marks at the caret and the tags on the character after it", () => {
    const state = select(EditorState.create({ doc: elementsToEditorDoc(elements) }), [2, 3]);
    expect(selectionFormat(state)).toMatchObject({ bold: true, italic: true, tags: "t1,t2" });
  });

  it("follows edits that change where the caret stands, read from the document before", () => {
    let state = select(
      EditorState.create({
        doc: elementsToEditorDoc([
          { id: "h", type: "scene_heading", text: "INT. A - DAY" },
          { id: "c1", type: "character", text: "ANN" },
          { id: "d1", type: "dialogue", text: "Hi." },
          { id: "c2", type: "character", text: "BO" },
          { id: "d2", type: "dialogue", text: "Yo." },
        ] as ScreenplayElement[]),
      }),
      [4, 1],
    );
    const read = () => {
      const { dualDialogue, canDualDialogue, scene, sceneOmitted, element } =
        selectionFormat(state);
      return { dualDialogue, canDualDialogue, scene, sceneOmitted, element };
    };
    expect(read()).toEqual({
      dualDialogue: false,
      canDualDialogue: true,
      scene: 0,
      sceneOmitted: false,
      element: 4,
    });
    state = state.apply(state.tr.insertText("x"));
    expect(read()).toMatchObject({ canDualDialogue: true, element: 4 });
    const cue =
      state.doc.child(0).nodeSize + state.doc.child(1).nodeSize + state.doc.child(2).nodeSize;
    state = state.apply(state.tr.setNodeAttribute(cue, "dualDialogue", true));
    expect(read()).toMatchObject({ dualDialogue: true, canDualDialogue: true });
    state = state.apply(state.tr.setNodeAttribute(cue, "elementType", "action"));
    expect(read()).toMatchObject({ dualDialogue: false, canDualDialogue: false });
    state = state.apply(state.tr.setNodeAttribute(0, "omittedScene", { text: "INT. A - DAY" }));
    expect(read()).toMatchObject({ scene: 0, sceneOmitted: true });
    state = state.apply(state.tr.insert(0, state.doc.child(0)));
    expect(read()).toMatchObject({ scene: 1, element: 5 });
  });
});
