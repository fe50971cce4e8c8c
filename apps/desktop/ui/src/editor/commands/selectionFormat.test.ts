import { describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { select, stateOf } from "../../../tests/support/editorTestState";
import type { ScreenplayElement } from "../../model/document";
import { EditorState } from "prosemirror-state";
import { emptySelectionFormat, selectionFormat, tagsAtSelection } from "./selectionFormat";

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
    expect(selectionFormat(stateOf([["action", ""]]))).toEqual(emptySelectionFormat);
  });

  it("reads the marks every run of a range carries and whether its scene is omitted", () => {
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
    });
  });

  it("reads the marks at the caret and the tags on the character after it", () => {
    const state = select(EditorState.create({ doc: elementsToEditorDoc(elements) }), [2, 3]);
    expect(selectionFormat(state)).toMatchObject({ bold: true, italic: true });
    expect(tagsAtSelection(state)).toEqual(["t1", "t2"]);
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
      const { dualDialogue, canDualDialogue, sceneOmitted } = selectionFormat(state);
      return { dualDialogue, canDualDialogue, sceneOmitted };
    };
    expect(read()).toEqual({ dualDialogue: false, canDualDialogue: true, sceneOmitted: false });
    state = state.apply(state.tr.insertText("x"));
    expect(read()).toMatchObject({ canDualDialogue: true });
    const cue =
      state.doc.child(0).nodeSize + state.doc.child(1).nodeSize + state.doc.child(2).nodeSize;
    state = state.apply(state.tr.setNodeAttribute(cue, "dualDialogue", true));
    expect(read()).toMatchObject({ dualDialogue: true, canDualDialogue: true });
    state = state.apply(state.tr.setNodeAttribute(cue, "elementType", "action"));
    expect(read()).toMatchObject({ dualDialogue: false, canDualDialogue: false });
    state = state.apply(state.tr.setNodeAttribute(0, "omittedScene", { text: "INT. A - DAY" }));
    expect(read()).toMatchObject({ sceneOmitted: true });
    // A scene put in before, not omitted: the caret's own scene still is.
    state = state.apply(state.tr.insert(0, state.doc.child(0)));
    state = state.apply(state.tr.setNodeAttribute(0, "omittedScene", null));
    expect(read()).toMatchObject({ sceneOmitted: true });
  });
});
