import { describe, expect, it } from "vitest";
import type { Breakdown, CharacterProfile, ScreenplayElement } from "../../model/document";
import { testElements, type TestElement } from "../../../tests/support/editorTestState";
import { neverCountWords, suggestionWordLists } from "./suggestionWords";
import { classifyCapitalWord, suggestTags } from "./tagSuggestions";

const suggest = (
  elements: TestElement[],
  breakdown: Breakdown = {},
  profiles: CharacterProfile[] = [],
) => suggestTags(testElements(elements) as ScreenplayElement[], breakdown, profiles);

describe("suggestTags", () => {
  it.each([
    ["the phone RINGS", "RINGS", "sound"],
    ["She grabs the GUN", "GUN", "props"],
    ["She grabs the BRIEFCASE and runs", "BRIEFCASE", "props"],
    ["The BRIEFCASE explodes", "BRIEFCASE", "sound"],
    ["She drops her BRIEFCASE", "BRIEFCASE", "props"],
    ["CARS and TRUCKS", "CARS", "vehicles"],
    ["A BUS stops", "BUS", "vehicles"],
    ["A POLICE CAR waits", "POLICE CAR", "vehicles"],
    ["FIRES burn", "FIRES", "sound"],
    ["the FIRES of hell", "FIRES", "props"],
    ["RAIN falls", "RAIN", "special_effects"],
    ["a red HOODIE", "HOODIE", "wardrobe"],
    ["MARA'S dog", "MARA'S", "sound"],
  ])("%j suggests %s as %s", (text, word, category) => {
    expect(suggest([["action", text]]).find((s) => s.text === word)?.category).toBe(category);
  });

  it.each(["THE END", "INT. - day", "FX hits", "OK then", "a TV", "McGUN", "gunSHOT"])(
    "never suggests from %j",
    (text) => {
      expect(suggest([["action", text]])).toEqual([]);
    },
  );

  it("looks at action only, lists scenes once, and keeps the first category", () => {
    const list = suggest([
      ["action", "A GUN before any scene."],
      ["scene_heading", "INT. BANK - DAY"],
      ["action", "She grabs the GUN."],
      ["dialogue", "THE TRUCK!"],
      ["scene_heading", "EXT. ROAD - NIGHT"],
      ["action", "GUN fires. Another GUN."],
      ["new_act", "ACT TWO"],
      ["action", "A LONE GUN."],
    ]);
    expect(list).toEqual([
      { text: "GUN", category: "props", reason: "A weapon in capitals", scenes: [0, 1] },
      { text: "LONE GUN", category: "props", reason: "Capitalised in action (a prop)", scenes: [] },
    ]);
  });

  it("leaves out speakers, known and ignored words; offers silent characters for the cast", () => {
    const profiles = [
      { id: "1", name: "John" },
      { id: "2", name: "Ada (young)" },
    ] as CharacterProfile[];
    const breakdown: Breakdown = {
      items: [{ id: "u", category: "props", name: "rain" }],
      ignored_suggestions: ["thunder"],
    };
    const list = suggest(
      [
        ["scene_heading", "INT. HALL - DAY"],
        ["action", "JOHN enters. RAIN. THUNDER. ada waits. PAUL hums."],
        ["character", "JOHN (V.O.)"],
      ],
      breakdown,
      profiles,
    );
    expect(list.map((s) => [s.text, s.category])).toEqual([
      ["PAUL", "sound"],
      ["ADA", "cast"],
    ]);
    expect(suggest([["action", "THUNDER."]], { ignored_suggestions: [] })[0]?.text).toBe("THUNDER");
  });
});

it("classifies by the word lists before the words around", () => {
  expect(classifyCapitalWord("HORSES", "", "")).toEqual({
    category: "animals",
    reason: "An animal in capitals",
  });
  expect(classifyCapitalWord("HATS", "", "")).toEqual({
    category: "wardrobe",
    reason: "Wardrobe in capitals",
  });
  expect(classifyCapitalWord("CRASH", "", "Of")).toEqual({
    category: "props",
    reason: "Capitalised in action (a prop)",
  });
  const sizes = Object.values(suggestionWordLists).map((list) => list.words.size);
  expect([...sizes, neverCountWords.size]).toEqual([35, 36, 17, 16, 20, 57]);
});
