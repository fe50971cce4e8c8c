import { describe, expect, it } from "vitest";
import {
  characterNameWords,
  findWords,
  isCheckableWord,
  matchWordCase,
  normalizeWord,
} from "./spellingWords";

describe("word rules", () => {
  it.each([
    ["a cue is never checked", "character", "MARA", "MARA", false],
    ["a digit", "action", "b4 it", "b4", false],
    ["a trade word", "action", "the POV shot", "POV", false],
    ["capitals outside a heading", "action", "a BANG here", "BANG", false],
    ["capitals in a heading", "scene_heading", "INT. HOUSE", "HOUSE", true],
    [
      "a time of day after the dash",
      "scene_heading",
      "INT. HOUSE - CONTINUOUS",
      "CONTINUOUS",
      false,
    ],
    [
      "a time word before the last separator",
      "scene_heading",
      "INT. DAY CARE - NIGHT",
      "DAY",
      true,
    ],
    [
      "a time word after the last separator",
      "scene_heading",
      "INT. DAY CARE - NIGHT",
      "NIGHT",
      false,
    ],
    [
      "a time word after an em dash run",
      "scene_heading",
      "EXT. PARK \u2014\u2014 DUSK",
      "DUSK",
      false,
    ],
    ["capitals in action", "action", "NASA calls", "NASA", false],
    ["capitals in a transition", "transition", "NASA CUT", "NASA", true],
    ["a curly trade word", "action", "he cont\u2019d", "cont\u2019d", false],
    ["part of an address", "action", "see web.site now", "web", false],
    ["the word touching @", "action", "mail mara@home now", "home", false],
    ["a name's possessive", "action", "Mara's hat", "Mara's", false],
    ["a plain word", "action", "the wrold", "wrold", true],
  ])("%s", (_name, type, text, word, expected) => {
    const found = findWords(text).find((w) => w.word === word)!;
    expect(
      isCheckableWord(found, text, type as "action", characterNameWords(["MARA (V.O.)"])),
    ).toBe(expected);
  });

  it.each([
    ["WROLD", "world", "WORLD"],
    ["Wrold", "world", "World"],
    ["wrold", "world", "world"],
    ["I", "a", "A"],
  ])("%s takes the case of %s", (word, suggestion, expected) => {
    expect(matchWordCase(word, suggestion)).toBe(expected);
  });

  it("takes the names of cues without their extensions", () => {
    expect([...characterNameWords(["MARGOT (V.O.)", "^DR. ROSS"])]).toEqual([
      "margot",
      "dr",
      "ross",
    ]);
  });

  it("finds words joined by one apostrophe", () => {
    expect(findWords("don't  rock\u2019n''roll").map((w) => w.word)).toEqual([
      "don't",
      "rock\u2019n",
      "roll",
    ]);
  });
});

describe("the form words are compared in", () => {
  it("straightens apostrophes and lowers the case, the same when asked again", () => {
    const cases = [
      ["Mara\u2019s", "mara's"],
      ["\u2018TIS", "'tis"],
      ["TOMÁS", "tomás"],
      ["Ærø", "ærø"],
      ["plain", "plain"],
    ];
    for (let round = 0; round < 2; round += 1) {
      expect(cases.map(([word]) => normalizeWord(word!))).toEqual(cases.map(([, key]) => key));
    }
  });
});
