import type { Node } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import { DecorationSet } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { positionIn, stateOf, type TestElement } from "../../../tests/support/editorTestState";
import { randomEdit, type EditVocabulary } from "../../../tests/support/randomEdits";
import { seededRandom } from "../../../tests/support/seededRandom";
import { MemorySpellingService } from "../../services/memorySpellingService";
import { refreshSpelling, spellCheckKey, spellCheckPlugin, takeAnswers } from "./spellCheckPlugin";
import { checkAllMarks, type SpellingMarks } from "./spellingMarks";
import { decorationOptions } from "../decorationOptions";

const script: TestElement[] = [
  ["scene_heading", "INT. KICHEN - NIGHT"],
  ["action", "Mara waits by the door. Zorg's car idles."],
  ["character", "MARA"],
  ["dialogue", "Where is Zorg? He sed he would come."],
  ["character", "ZORG (V.O.)"],
  ["parenthetical", "(beat)"],
  ["dialogue", "I am here, Mara. Wait for me."],
  ["action", "She opns the door e.g. quickly and sees @home the lights."],
  ["character", "Mara"],
  ["dialogue", "Zorg's late agian."],
  ["transition", "CUT TO:"],
];

const vocabulary: EditVocabulary = {
  texts: [
    "a",
    "e",
    " ",
    "the door",
    " wrold ",
    "Zorg",
    "'s",
    "\u2019s",
    "MARA",
    " (CONT'D)",
    "Mara's ",
    " - DAY",
    "Kel",
    "recieve ",
    "x",
  ],
  types: ["action", "character", "dialogue", "scene_heading", "parenthetical"],
  clipboard: [
    ["character", "KEL"],
    ["dialogue", "Kel waits for Zorg and Mara."],
    ["action", "The wrold ends at the door."],
  ],
};

const known =
  "int kitchen night day the door where is he she would come wait waits for me i am here by car idles opens and sees lights late again ends at cut to beat a".split(
    " ",
  );

/** Every mark of a set as text, so that two sets compare as values. */
function listed(set: DecorationSet): string[] {
  return set
    .find()
    .map((mark) => `${mark.from}-${mark.to}:${JSON.stringify(decorationOptions(mark))}`);
}

/** What the view draws in each element: the marks of the set it hands to that element. */
function drawn(set: DecorationSet, doc: Node): string[] {
  const found: string[] = [];
  doc.forEach((node, pos, index) =>
    set.forChild(pos, node).forEachSet((own) => found.push(`${index} ${listed(own).join()}`)),
  );
  return found;
}

function marksOf(state: EditorState): SpellingMarks {
  return spellCheckKey.getState(state)!.marks!;
}

function expectFullCheck(state: EditorState, service: MemorySpellingService, step: number) {
  const kept = marksOf(state);
  const full = checkAllMarks(state.doc, service, new Set());
  const context = `after edit ${step}`;
  expect(listed(kept.errors), context).toEqual(listed(full.errors));
  // The set put together from the elements' own sets draws what the library's own set draws.
  const built = DecorationSet.create(state.doc, kept.errors.find());
  expect(drawn(kept.errors, state.doc), context).toEqual(drawn(built, state.doc));
  const lists = (marks: SpellingMarks, list: "errors" | "waiting" | "named") =>
    marks.elements.map((element) => element[list]);
  expect(lists(kept, "errors"), context).toEqual(lists(full, "errors"));
  expect(lists(kept, "waiting"), context).toEqual(lists(full, "waiting"));
  // A correct word that becomes a name needs no remembering: the kept ones are a part.
  lists(full, "named").forEach((named, index) =>
    expect(named, context).toEqual(expect.arrayContaining([...kept.elements[index]!.named])),
  );
  expect(new Map([...kept.names].sort()), context).toEqual(new Map([...full.names].sort()));
}

describe("spelling marks kept up to date edit by edit", () => {
  it("equal a full check after every one of 400 random edits, answers taken early or late", () => {
    const service = new MemorySpellingService(known);
    let state = stateOf(script, [spellCheckPlugin({ service, enabled: () => true })]);
    const random = seededRandom(22);
    const handOver = () => service.request([...spellCheckKey.getState(state)!.pending]);
    handOver();
    let untaken = false;
    for (let step = 0; step < 400; step += 1) {
      state = state.apply(randomEdit(state, random, vocabulary));
      handOver();
      if (random.next() < 0.3 && service.flush()) untaken = true;
      // Answers are sometimes taken only after a later edit, as when the writer types on.
      if (untaken && random.next() < 0.6) {
        state = state.apply(takeAnswers(state));
        untaken = false;
      }
      if (!untaken) expectFullCheck(state, service, step);
    }
  });

  it("checks everything again when the word lists change", () => {
    const service = new MemorySpellingService(known);
    let state = stateOf(script, [spellCheckPlugin({ service, enabled: () => true })]);
    service.request([...spellCheckKey.getState(state)!.pending]);
    service.flush();
    state = state.apply(takeAnswers(state));
    expect(listed(marksOf(state).errors).join()).toContain("agian");
    service.ignore("agian");
    state = state.apply(refreshSpelling(state));
    expect(listed(marksOf(state).errors).join()).not.toContain("agian");
    expectFullCheck(state, service, 0);
  });

  // Keys typed and taken back one by one inside one element, where a word touches its
  // neighbours: apostrophes joining words, abbreviations, "@" and "/", a character outside the
  // basic plane, the same word typed twice, a heading's times of day, a cue's name.
  const typingCases: [string, TestElement, number, string][] = [
    [
      "at the end",
      ["action", "Mara waits."],
      -1,
      " the wrold'\u2019s edn e.g.x @zorg/agian \u{1D400}x",
    ],
    ["in a word", ["dialogue", "Where is Zorg?"], 3, "x'y\u2019s recieve"],
    ["before a misspelt word", ["action", "Mara agian waits."], 5, "late agian "],
    ["before an abbreviation's dot", ["action", "Mara .gx wrold"], 5, "e"],
    ["after an apostrophe", ["dialogue", "Zorg's late."], 5, "'s"],
    [
      "beside letters outside the basic plane",
      ["action", "Mara \u{1D400}\u{1D401}y waits."],
      9,
      "zz",
    ],
    ["into a heading", ["scene_heading", "INT. - NIGHT"], 5, "KICHEN - DAY"],
    ["into a cue", ["character", "MARA"], -1, " ZORG"],
  ];
  it.each(typingCases)("equal a full check key by key, typing %s", (_name, element, at, keys) => {
    const service = new MemorySpellingService([...known, "x"]);
    const elements: TestElement[] = [["character", "ZORG"], element, ["dialogue", "Zorg agian."]];
    let state = stateOf(elements, [spellCheckPlugin({ service, enabled: () => true })]);
    const offset = at < 0 ? state.doc.child(1).textContent.length : at;
    let step = 0;
    const settle = () => {
      service.request([...spellCheckKey.getState(state)!.pending]);
      if (service.flush()) state = state.apply(takeAnswers(state));
      expectFullCheck(state, service, (step += 1));
    };
    settle();
    const characters = Array.from(keys);
    let typed = 0;
    for (const character of characters) {
      const pos = positionIn(state, 1, offset + typed);
      state = state.apply(state.tr.insertText(character, pos));
      typed += character.length;
      settle();
    }
    for (const character of characters.slice(0, Math.ceil(characters.length / 2))) {
      const pos = positionIn(state, 1, offset);
      state = state.apply(state.tr.delete(pos, pos + character.length));
      settle();
    }
  });
});
