import { describe, expect, it } from "vitest";
import { rankSuggestions, tokenSuggestions } from "./rankSuggestions";

describe("rankSuggestions", () => {
  const words = ["Rain", "Train", "Brain"];

  it.each([
    ["rain", ["Train", "Brain"]],
    ["r", ["Rain", "Train", "Brain"]],
    ["  RA ", ["Rain", "Train", "Brain"]],
    ["ain", ["Rain", "Train", "Brain"]],
    ["tr", ["Train"]],
    ["", []],
    ["   ", []],
    ["x", []],
  ])("%j over Rain, Train, Brain gives %j", (text, expected) => {
    expect(rankSuggestions(text, words)).toEqual(expected);
  });

  it("keeps words beginning with the query first, each group in the caller's order", () => {
    expect(rankSuggestions("an", ["Joan", "ANNA", "Dan", "Andy", "an"])).toEqual([
      "ANNA",
      "Andy",
      "Joan",
      "Dan",
    ]);
  });

  it("keeps the first eight of nine matches", () => {
    const nine = Array.from({ length: 9 }, (_, index) => `Extra ${index + 1}`);
    expect(rankSuggestions("extra", nine)).toEqual(nine.slice(0, 8));
  });
});

describe("tokenSuggestions", () => {
  const many = Array.from({ length: 20 }, (_, index) => `Word ${index + 1}`);

  it("lists the first 16 words when asked on demand in a blank field", () => {
    const list = tokenSuggestions(many, " ", true);
    expect(list?.suggestions.map((s) => s.label)).toEqual(many.slice(0, 16));
    expect(list?.from).toBe(0);
  });

  it("lists nothing for a blank field not asked on demand, or when nothing matches", () => {
    expect(tokenSuggestions(many, " ", false)).toBeNull();
    expect(tokenSuggestions(many, "zebra", true)).toBeNull();
  });

  it("turns each ranked word into a suggestion replacing the whole text", () => {
    expect(tokenSuggestions(["Rain", "Train"], "rai", false)).toEqual({
      from: 0,
      suggestions: [
        { label: "Rain", completion: "Rain" },
        { label: "Train", completion: "Train" },
      ],
    });
  });
});
