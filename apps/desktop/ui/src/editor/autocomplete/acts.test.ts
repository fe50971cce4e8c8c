import { describe, expect, it } from "vitest";
import type { TypedText } from "./cues";
import { actSuggestions, endOfActSuggestions, nextActName } from "./acts";

const acts = (...names: string[]) => [
  ...names.map((text) => ({ type: "new_act", text }) as TypedText),
  { type: "new_act", text: "" } as TypedText,
];

describe("act suggestions", () => {
  it.each([
    [[], "ACT ONE"],
    [["PROLOGUE"], "ACT ONE"],
    [["ACT ONE", "act two"], "ACT THREE"],
    [["ACT 4"], "ACT 5"],
    [["ACT IX"], "ACT X"],
  ])("after %j the next act is %s", (used, first) => {
    expect(actSuggestions(acts(...used), used.length)[0]).toBe(first);
  });

  it("offers only unused names after the last numbered act", () => {
    expect(actSuggestions(acts("TEASER", "ACT X"), 2)).toEqual([
      "COLD OPEN",
      "PROLOGUE",
      "ACT ONE",
      "ACT TWO",
      "ACT THREE",
      "ACT FOUR",
      "ACT FIVE",
      "ACT SIX",
      "EPILOGUE",
      "TAG",
    ]);
    expect(nextActName("ACT TEN")).toBeNull();
    expect(nextActName("THE LAST ACT")).toBeNull();
  });

  it("ends the acts used, latest first, then the usual ones", () => {
    expect(endOfActSuggestions(acts("ACT ONE", "ACT TWO"), 2).slice(0, 4)).toEqual([
      "END OF ACT TWO",
      "END OF ACT ONE",
      "END OF TEASER",
      "END OF COLD OPEN",
    ]);
  });
});
