import { describe, expect, it, vi } from "vitest";
import type { ThesaurusBackend } from "./thesaurusBackend";
import {
  isAntonym,
  partOfSpeechLabel,
  ThesaurusClient,
  topSynonyms,
  type ThesaurusResult,
} from "./thesaurusClient";

const result: ThesaurusResult = {
  word: "study",
  meanings: [
    {
      partOfSpeech: "n",
      synonyms: [
        { text: "Studies" },
        { text: "survey" },
        { text: "report", note: "generic term" },
        { text: "cram" },
      ],
    },
    {
      partOfSpeech: "v",
      synonyms: [
        { text: "ignore", note: "Antonym" },
        { text: "examine" },
        { text: "SURVEY" },
        { text: "learn", note: "similar term" },
      ],
    },
  ],
};

describe("topSynonyms", () => {
  it.each([
    ["no result", null, 6, []],
    [
      "plain before noted, meanings in turn, never the word, headword, antonyms or repeats",
      result,
      6,
      ["Studies", "examine", "cram", "report", "learn"],
    ],
    ["stopping at the limit", result, 2, ["Studies", "examine"]],
  ])("offers %s", (_, given, limit, expected) => {
    expect(topSynonyms(given, "survey", limit)).toEqual(expected);
  });

  it("leaves out the headword even when another word was looked up", () => {
    expect(topSynonyms(result, "studies", 3)).toEqual(["examine", "survey", "cram"]);
  });
});

describe("thesaurus labels", () => {
  it.each([
    ["adj", "adjective"],
    ["ADV", "adverb"],
    ["n", "noun"],
    ["v", "verb"],
    ["noun", "noun"],
    ["prep", "prep"],
  ])("spells out %s as %s", (short, long) => expect(partOfSpeechLabel(short)).toBe(long));

  it("knows antonyms by their note", () => {
    expect(isAntonym({ text: "a", note: "ANTONYM" })).toBe(true);
    expect(isAntonym({ text: "a", note: "related term" })).toBe(false);
    expect(isAntonym({ text: "a" })).toBe(false);
  });
});

describe("ThesaurusClient", () => {
  it("keeps one worker: the same thesaurus reuses it, another ends it first", async () => {
    const made: { id: string; backend: ThesaurusBackend }[] = [];
    const client = new ThesaurusClient((id) => {
      const backend = { lookup: vi.fn(async () => null), dispose: vi.fn() };
      made.push({ id, backend });
      return backend;
    });
    await client.lookup("thesaurus-en", "dark");
    await client.lookup("thesaurus-en", "light");
    await client.lookup("thesaurus-de", "hell");
    expect(made.map(({ id }) => id)).toEqual(["thesaurus-en", "thesaurus-de"]);
    expect(made[0]!.backend.dispose).toHaveBeenCalledOnce();
    expect(made[1]!.backend.dispose).not.toHaveBeenCalled();
    expect(made[0]!.backend.lookup).toHaveBeenCalledTimes(2);
  });
});
