import { TextSelection, type EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { stateOf, type TestElement } from "../../../tests/support/editorTestState";
import { randomEdit, seededRandom, type EditVocabulary } from "../../../tests/support/randomEdits";
import { autocompleteKey, autocompletePlugin } from "./autocompletePlugin";
import type { SpeakerTallies } from "./cues";
import { indexElements } from "./elementIndex";
import { autocompleteSuggestions } from "./suggestions";

const script: TestElement[] = [
  ["new_act", "ACT ONE"],
  ["scene_heading", "INT. KITCHEN - NIGHT"],
  ["action", "Mara waits. Kel comes in."],
  ["character", "MARA"],
  ["dialogue", "Late again."],
  ["character", "KEL (V.O.)"],
  ["dialogue", "Sorry."],
  ["character", "Mara"],
  ["scene_heading", "EXT. GARDEN - DAY"],
  ["character", "DR.  ROSS (ON TAPE)"],
  ["dialogue", "Hello."],
  ["character", "^KEL"],
  ["end_of_act", "END OF ACT ONE"],
  ["new_act", "ACT TWO"],
];

const vocabulary: EditVocabulary = {
  texts: ["M", "A", "mara", "KEL", " (", "O.S.)", "(ON RADIO)", "INT. ", "GAR", " - ", "^", "ACT "],
  types: ["character", "dialogue", "scene_heading", "action", "new_act", "end_of_act"],
  clipboard: [
    ["character", "ROSS"],
    ["scene_heading", "INT. KITCHEN - DAY"],
    ["character", "kel (CONT'D)"],
  ],
};

const sorted = (tallies: SpeakerTallies) =>
  [...tallies]
    .map(([key, { count, displays }]) => [key, count, [...displays].sort()] as const)
    .sort(([a], [b]) => (a < b ? -1 : 1));

/** The completions at the end of every element, from the kept index and from a fresh one. */
function completionsEverywhere(state: EditorState) {
  const kept = autocompleteKey.getState(state)!.index;
  const found: [unknown, unknown][] = [];
  state.doc.forEach((node, pos) => {
    const end = pos + node.nodeSize - 1;
    const at = state.apply(state.tr.setSelection(TextSelection.create(state.doc, end)));
    found.push([autocompleteSuggestions(at, kept), autocompleteSuggestions(at)]);
  });
  return found;
}

describe("the completions' element index kept up to date edit by edit", () => {
  it("equals a fresh index after every one of 400 random edits, and so do the completions", () => {
    let state = stateOf(script, [autocompletePlugin()]);
    const random = seededRandom(51);
    for (let step = 0; step < 400; step += 1) {
      state = state.apply(randomEdit(state, random, vocabulary));
      const kept = autocompleteKey.getState(state)!.index;
      const fresh = indexElements(state.doc);
      const context = `after edit ${step}`;
      expect(kept.elements, context).toEqual(fresh.elements);
      expect(sorted(kept.speakers), context).toEqual(sorted(fresh.speakers));
      if (step % 10 === 0) {
        for (const [keptMatch, freshMatch] of completionsEverywhere(state)) {
          expect(keptMatch, context).toEqual(freshMatch);
        }
      }
    }
  });
});
