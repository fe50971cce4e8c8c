import { describe, expect, it } from "vitest";
import { characterNameWords, findWords, isCheckableWord, matchWordCase } from "./spellingWords";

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
    ["part of an address", "action", "see web.site now", "web", false],
    ["a name's possessive", "action", "mara's hat", "mara's", false],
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

  it("finds words joined by one apostrophe", () => {
    expect(findWords("don't  rock\u2019n''roll").map((w) => w.word)).toEqual([
      "don't",
      "rock\u2019n",
      "roll",
    ]);
  });
});
