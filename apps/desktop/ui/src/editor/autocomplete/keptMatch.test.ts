import { TextSelection, type EditorState, type Transaction } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { positionIn, stateOf, type TestElement } from "../../../tests/support/editorTestState";
import { autocompleteKey, autocompletePlugin } from "./autocompletePlugin";

// MARA spoke in an earlier scene; in this one JOHN spoke and the action names Mara, so she
// comes first at the empty cue (the caret) and JOHN after her.
const script: TestElement[] = [
  ["scene_heading", "INT. HALL - DAY"],
  ["character", "MARA"],
  ["dialogue", "Bye."],
  ["scene_heading", "INT. KITCHEN - DAY"],
  ["character", "JOHN"],
  ["dialogue", "Hi."],
  ["action", "Mara walks in."],
  ["character", ""],
  ["action", "Later."],
];

/** The script with the caret at the end of the empty cue. */
function atCue(): EditorState {
  const state = stateOf(script, [autocompletePlugin()]);
  return state.apply(
    state.tr.setSelection(TextSelection.create(state.doc, positionIn(state, 7, 0))),
  );
}

/** Edits made without moving the caret, as a co-writer's steps arrive. */
const edits: [string, (tr: Transaction, state: EditorState) => void, boolean, string[]][] = [
  [
    "typing in an earlier scene",
    (tr, s) => tr.insertText("!", positionIn(s, 2, 4)),
    true,
    ["MARA", "JOHN"],
  ],
  [
    "typing after the caret",
    (tr, s) => tr.insertText("!", positionIn(s, 8, 6)),
    true,
    ["MARA", "JOHN"],
  ],
  [
    "a new line above in an earlier scene",
    (tr, s) => tr.split(positionIn(s, 2, 4)),
    true,
    ["MARA", "JOHN"],
  ],
  [
    "the name taken out of this scene's action",
    (tr, s) => tr.delete(positionIn(s, 6, 0), positionIn(s, 6, 5)),
    false,
    ["JOHN", "MARA"],
  ],
  [
    "the earlier cue renamed",
    (tr, s) => tr.insertText("H", positionIn(s, 1, 4)),
    false,
    ["JOHN", "MARAH"],
  ],
  [
    "a cast member added",
    (tr) => tr.setDocAttribute("characters", [{ name: "Ada" }]),
    false,
    ["MARA", "JOHN", "Ada"],
  ],
];

describe("the completions kept while edits land elsewhere", () => {
  it.each(edits)("%s: kept %s, offering %j", (_name, edit, kept, labels) => {
    const state = atCue();
    const before = autocompleteKey.getState(state)!.match!;
    const tr = state.tr;
    edit(tr, state);
    const after = autocompleteKey.getState(state.apply(tr))!.match!;
    expect(after.suggestions.map((suggestion) => suggestion.label)).toEqual(labels);
    expect(after.suggestions === before.suggestions).toBe(kept);
    const caret = tr.mapping.map(before.to);
    expect([after.from, after.to]).toEqual([caret, caret]);
  });
});
