import { describe, expect, it } from "vitest";
import { endSentence } from "./sentences";

describe("endSentence", () => {
  it.each([
    ["The first one is Blue", "The first one is Blue."],
    ["The first one is Blue Rev.", "The first one is Blue Rev."],
    ["Page goal: p. 2 · 1 p.", "Page goal: p. 2 · 1 p."],
    ["Renamed BOB to WHO?", "Renamed BOB to WHO?"],
    ["Added Act One!", "Added Act One!"],
    ["Linked to Later…", "Linked to Later…"],
  ])("%j → %j", (text, sentence) => {
    expect(endSentence(text)).toBe(sentence);
  });
});
