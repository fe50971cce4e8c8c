import { describe, expect, it } from "vitest";
import {
  caretOf,
  run,
  select,
  stateOf,
  typesAndTexts,
} from "../../../tests/support/editorTestState";
import { insertElementAfter, moveToDocumentEdge, setElementType } from "./elementType";

const script = () =>
  select(
    stateOf([
      { id: "a", type: "action", text: "One", scene_number: "1" } as never,
      ["action", "Two"],
    ]),
    [0, 1],
  );

describe("element type commands", () => {
  it("setElementType changes only the type, and applies when the type is already set", () => {
    const state = run(script(), setElementType("character"))!;
    expect(state.doc.child(0).attrs).toMatchObject({
      id: "a",
      elementType: "character",
      sceneNumber: "1",
    });
    expect(run(state, setElementType("character"))).not.toBeNull();
  });

  it("insertElementAfter adds an empty element with a fresh id and puts the caret in it", () => {
    const state = run(script(), insertElementAfter("transition"))!;
    expect(typesAndTexts(state)).toEqual([
      ["action", "One"],
      ["transition", ""],
      ["action", "Two"],
    ]);
    expect(caretOf(state)).toEqual([1, 0]);
    expect(state.doc.child(1).attrs.id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it("moveToDocumentEdge goes to either end, keeping the anchor when extending", () => {
    expect(caretOf(run(script(), moveToDocumentEdge("end"))!)).toEqual([1, 3]);
    const extended = run(script(), moveToDocumentEdge("start", true))!;
    expect([extended.selection.anchor, extended.selection.head]).toEqual([2, 1]);
  });
});
