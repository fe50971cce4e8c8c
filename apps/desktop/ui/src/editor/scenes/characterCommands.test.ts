import { history, undo } from "prosemirror-history";
import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import type { CharacterProfile } from "../../model/document";
import { charactersOf, editorDocToElements } from "../convert/fromEditor";
import { scriptToEditorDoc } from "../convert/toEditor";
import {
  run,
  testElements,
  typesAndTexts,
  type TestElement,
} from "../../../tests/support/editorTestState";
import {
  addCharacterProfile,
  applyCasePattern,
  goToCharacter,
  removeCharacterProfile,
  renameCharacter,
  updateCharacterProfile,
} from "./characterCommands";

function script(elements: TestElement[], characters: CharacterProfile[] = []) {
  const doc = scriptToEditorDoc({ elements: testElements(elements), characters });
  return EditorState.create({ doc, plugins: [history()] });
}

describe("renaming a character", () => {
  it("renames cues and mentions in their case, and one undo reverts all", () => {
    const before = script([
      { id: "c", type: "character", text: "JOHN", character_extensions: ["V.O."] },
      ["action", "John waves. JOHNNY stays. JOHN runs."],
      ["character", "MARA"],
    ]);
    const after = run(before, renameCharacter("JOHN", "Jack", { mentions: true }))!;
    expect(editorDocToElements(after.doc)[0]).toMatchObject({
      text: "JACK",
      character_extensions: ["V.O."],
    });
    expect(typesAndTexts(after).map(([, t]) => t)).toEqual([
      "JACK",
      "Jack waves. JOHNNY stays. JACK runs.",
      "MARA",
    ]);
    expect(typesAndTexts(run(after, undo)!)).toEqual(typesAndTexts(before));
  });

  it("takes a hyphenated name literally", () => {
    const state = script([
      ["character", "MARY-JANE"],
      ["action", "Mary-Jane waits."],
    ]);
    const after = run(state, renameCharacter("MARY-JANE", "Ann", { mentions: true }))!;
    expect(typesAndTexts(after).map(([, t]) => t)).toEqual(["ANN", "Ann waits."]);
  });

  it("takes a name with dots literally", () => {
    const state = script([
      ["character", "DR. WHO"],
      ["character", "DRX WHO"],
      ["action", "Drx Who and Dr. Who"],
    ]);
    const after = run(state, renameCharacter("DR. WHO", "Doc", { mentions: true }))!;
    expect(typesAndTexts(after).map(([, t]) => t)).toEqual(["DOC", "DRX WHO", "Drx Who and Doc"]);
  });

  it("merges into an existing profile, notes joined by a blank line", () => {
    const state = script(
      [["character", "JOHN"]],
      [
        { id: "1", name: "John", notes: "old", actor: "A" },
        { id: "2", name: "Jack", notes: "new" },
      ],
    );
    const after = run(state, renameCharacter("JOHN", "Jack"))!;
    expect(charactersOf(after.doc)).toEqual([
      { id: "2", name: "Jack", notes: "new\n\nold", actor: "A" },
    ]);
    const renamed = run(
      script([["character", "JOHN"]], [{ id: "1", name: "John" }]),
      renameCharacter("JOHN", "(Jack)"),
    )!;
    expect(charactersOf(renamed.doc)).toEqual([{ id: "1", name: "Jack" }]);
    expect(run(state, renameCharacter("JOHN", " ^ "))).toBe(null);
  });

  it.each([
    ["JOHN", "jack smith", "JACK SMITH"],
    ["O'HARA-JONES", "mary-kate", "MARY-KATE"],
    ["john", "Jack", "jack"],
    ["j.r.", "Jack", "jack"],
    ["John Doe", "jack SMITH", "Jack Smith"],
    // Capitalised over all the letters, not word by word.
    ["John doe", "jack smith", "Jack Smith"],
    ["Dr. no", "jack smith", "Jack Smith"],
    // Words start after white space, hyphens, apostrophes and full stops.
    ["John", "mary-kate o'hara", "Mary-Kate O'Hara"],
    ["John", "j.r. ewing", "J.R. Ewing"],
    ["John", "ANNA\u00a0LEE", "Anna\u00a0Lee"],
    ["McDonald", "jack", "jack"],
    ["John Doe", "(jack)", "(jack)"],
    ["42", "jack", "jack"],
    ["", "Jack", "Jack"],
  ])("case pattern of %j", (old, name, expected) => {
    expect(applyCasePattern(old, name)).toBe(expected);
  });
});

describe("profiles and cues", () => {
  it("adds, refuses duplicates, updates with tidying and removes", () => {
    let state = script([["character", "MARA"]]);
    state = run(state, addCharacterProfile("  Mara "))!;
    expect(run(state, addCharacterProfile("MARA"))).toBe(null);
    state = run(state, updateCharacterProfile("MARA", "Mara", { actor: "X", notes: "  " }))!;
    expect(charactersOf(state.doc)).toMatchObject([{ name: "Mara", actor: "X" }]);
    expect(charactersOf(state.doc)[0]).not.toHaveProperty("notes");
    state = run(state, removeCharacterProfile("MARA"))!;
    expect(charactersOf(state.doc)).toEqual([]);
    expect(run(state, removeCharacterProfile("MARA"))).toBe(null);
  });

  it("goes to the next cue, wrapping", () => {
    let state = script([
      ["character", "MARA"],
      ["dialogue", "hi"],
      ["character", "MARA (O.S.)"],
    ]);
    state = run(state, goToCharacter("MARA"))!;
    expect(state.selection.$head.index(0)).toBe(0);
    state = run(state, goToCharacter("MARA"))!;
    expect(state.selection.$head.index(0)).toBe(2);
    expect(run(state, goToCharacter("JON"))).toBe(null);
  });
});
