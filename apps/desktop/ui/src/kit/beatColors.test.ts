import { describe, expect, it } from "vitest";
import { beatColorCss } from "./beatColors";

describe("beatColorCss", () => {
  it.each([
    ["teal", "var(--beat-teal)"],
    ["gray", "var(--beat-gray)"],
    ["Teal", "Teal"],
    ["#2f9c9a", "#2f9c9a"],
    ["grey", "grey"],
    ["", undefined],
    [null, undefined],
    [undefined, undefined],
  ])("%j -> %j", (color, expected) => {
    expect(beatColorCss(color)).toBe(expected);
  });
});
