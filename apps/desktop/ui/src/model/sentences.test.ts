import { describe, expect, it } from "vitest";
import { endSentence, withEllipsis } from "./sentences";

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

describe("withEllipsis", () => {
  it.each([
    ["Issue Blue", "Issue Blue…"],
    ["Issue Blue Rev.", "Issue Blue Rev…"],
    ["Issue Rev. 2", "Issue Rev. 2…"],
  ])("%j → %j", (label, shown) => {
    expect(withEllipsis(label)).toBe(shown);
  });
});
