import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { notARevisionMetaKey, remoteMetaKey } from "../meta";
import type { ScreenplayElement } from "../../model/document";
import { uniqueElementIds } from "./uniqueElementIds";

function start(): EditorState {
  const elements = [
    { id: "a", type: "action", text: "One", page_locks: [{ label: "2" }] },
    { id: "b", type: "action", text: "Two" },
  ] as ScreenplayElement[];
  return EditorState.create({ doc: elementsToEditorDoc(elements), plugins: [uniqueElementIds()] });
}

const ids = (state: EditorState) => {
  const out: unknown[] = [];
  state.doc.forEach((node) => out.push([node.attrs.id, node.attrs.pageLocks !== null]));
  return out;
};

describe("uniqueElementIds", () => {
  it("gives a pasted copy placed later a fresh id and drops its locks; the first keeps both", () => {
    const state = start();
    const copy = state.doc.child(0);
    const { state: next, transactions } = state.applyTransaction(
      state.tr.insert(state.doc.content.size, copy),
    );
    expect(ids(next)).toEqual([
      ["a", true],
      ["b", false],
      [expect.stringMatching(/^[0-9a-f-]{36}$/), false],
    ]);
    expect(transactions[1]!.getMeta(notARevisionMetaKey)).toBe(true);
  });

  it("keeps the id of the copy placed first, and fills in a missing id", () => {
    const state = start();
    const copy = state.doc.child(0);
    const blank = state.schema.nodes.screenplay_element!.create({ id: "" });
    const { state: next } = state.applyTransaction(state.tr.insert(0, copy).insert(0, blank));
    const fresh = expect.stringMatching(/^[0-9a-f-]{36}$/);
    expect(ids(next)).toEqual([
      [fresh, false],
      ["a", true],
      [fresh, false],
      ["b", false],
    ]);
  });

  it("leaves a collaborator's changes alone", () => {
    const state = start();
    const tr = state.tr.insert(0, state.doc.child(1)).setMeta(remoteMetaKey, true);
    expect(ids(state.applyTransaction(tr).state)).toEqual([
      ["b", false],
      ["a", true],
      ["b", false],
    ]);
  });
});
