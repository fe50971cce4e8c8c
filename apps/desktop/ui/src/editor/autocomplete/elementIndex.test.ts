import { TextSelection, type EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { stateOf, type TestElement } from "../../../tests/support/editorTestState";
import { randomEdit, randomElement, type EditVocabulary } from "../../../tests/support/randomEdits";
import { seededRandom } from "../../../tests/support/seededRandom";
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
  const kept = autocompleteKey.getState(state)!.index.get();
  const found: [unknown, unknown][] = [];
  state.doc.forEach((node, pos) => {
    const end = pos + node.nodeSize - 1;
    const at = state.apply(state.tr.setSelection(TextSelection.create(state.doc, end)));
    found.push([autocompleteSuggestions(at, () => kept), autocompleteSuggestions(at)]);
  });
  return found;
}

describe("the completions' element index kept up to date edit by edit", () => {
  it("equals a fresh index after every one of 400 random edits, and so do the completions", () => {
    let state = stateOf(script, [autocompletePlugin()]);
    const random = seededRandom(51);
    for (let step = 0; step < 400; step += 1) {
      state = state.apply(randomEdit(state, random, vocabulary));
      const kept = autocompleteKey.getState(state)!.index.get();
      const fresh = indexElements(state.doc);
      const context = `after edit ${step}`;
      expect([...kept.elements], context).toEqual([...fresh.elements]);
      expect(sorted(kept.speakers), context).toEqual(sorted(fresh.speakers));
      if (step % 10 === 0) {
        for (const [keptMatch, freshMatch] of completionsEverywhere(state)) {
          expect(keptMatch, context).toEqual(freshMatch);
        }
      }
    }
  });

  it("keeps the match shown equal to a fresh one while edits land around a still caret", () => {
    // Three copies of the script, each with a longer scene of action: edits land in the caret's
    // scene, in others, and at the caret.
    const action: TestElement[] = [["scene_heading", "INT. HALL - DAY"]];
    for (let i = 0; i < 12; i += 1) action.push(["action", "Kel waits."]);
    const copies = [...script, ...action, ...script, ...action, ...script, ...action];
    let state = stateOf(copies, [autocompletePlugin()]);
    const random = seededRandom(52);
    let kept = 0;
    for (let step = 0; step < 600; step += 1) {
      if (step % 6 === 0) {
        // The end of an element that offers completions, when one turns up.
        let { pos, node } = randomElement(state.doc, random);
        const offers = ["character", "scene_heading", "new_act", "end_of_act"];
        for (let tries = 0; tries < 20 && !offers.includes(node.attrs.elementType); tries += 1) {
          ({ pos, node } = randomElement(state.doc, random));
        }
        const end = TextSelection.create(state.doc, pos + 1 + node.content.size);
        state = state.apply(state.tr.setSelection(end));
      }
      const before = autocompleteKey.getState(state)!.match;
      state = state.apply(randomEdit(state, random, vocabulary));
      const shown = autocompleteKey.getState(state)!.match;
      expect(shown, `after edit ${step}`).toEqual(autocompleteSuggestions(state));
      if (shown && shown.suggestions === before?.suggestions) kept += 1;
    }
    // Edits away from the caret kept the match rather than working it out again.
    expect(kept).toBeGreaterThan(10);
  });
});
