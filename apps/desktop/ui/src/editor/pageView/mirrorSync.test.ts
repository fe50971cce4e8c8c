import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { scriptToEditorDoc } from "../convert/toEditor";
import { mirrorDiff, mirrorSyncMeta } from "./mirrorSync";

const docOf = (...texts: string[]) =>
  scriptToEditorDoc({
    elements: texts.map((text, i) => ({ id: `e${i}`, type: "action", text })),
  } as never);

describe("mirrorDiff", () => {
  it("answers null for equal documents", () => {
    const state = EditorState.create({ doc: docOf("One.", "Two.") });
    expect(mirrorDiff(state, docOf("One.", "Two."))).toBeNull();
  });

  it.each([
    ["a word typed", ["One.", "Two."], ["One. more", "Two."]],
    ["a repeated letter (the two ends overlap)", ["aaa"], ["aaaa"]],
    ["an element removed", ["One.", "Two.", "Three."], ["One.", "Three."]],
    ["everything replaced", ["One."], ["Other.", "Lines."]],
  ])("turns the document into the target: %s", (_name, from, to) => {
    const state = EditorState.create({ doc: docOf(...from) });
    const tr = mirrorDiff(state, docOf(...to))!;
    expect(tr.doc.eq(docOf(...to))).toBe(true);
    expect(tr.getMeta(mirrorSyncMeta)).toBe(true);
    expect(tr.getMeta("addToHistory")).toBe(false);
  });
});
