import { describe, expect, it } from "vitest";
import { codePointOffset, editorTextOf, normalizedElementText, utf16Offset } from "./textPositions";

describe("offsets between UTF-16 units and code points", () => {
  const text = "a😀b🌊";
  it.each([
    [0, 0],
    [1, 1],
    [3, 2],
    [4, 3],
    [6, 4],
    [99, 4],
  ])("unit %d is code point %d", (units, points) => {
    expect(codePointOffset(text, units)).toBe(points);
  });

  it.each([
    [0, 0],
    [2, 3],
    [3, 4],
    [4, 6],
    [9, 6],
  ])("code point %d is unit %d", (points, units) => {
    expect(utf16Offset(text, points)).toBe(units);
  });

  it("counts an offset inside a surrogate pair as the whole pair", () => {
    expect(codePointOffset(text, 2)).toBe(2);
  });
});

describe("element texts", () => {
  it.each([
    [
      { type: "character", text: " Mara ", character_extensions: ["V.O.", "CONT'D"] },
      " Mara  (V.O.) (CONT'D)",
    ],
    [{ type: "character", text: "MARA", character_extensions: [] }, "MARA"],
    [{ type: "action", text: "Go", character_extensions: ["V.O."] }, "Go"],
  ])("%j shows as %j", (element, shown) => {
    expect(editorTextOf(element as never)).toBe(shown);
  });

  it.each([
    ["character", " Mara  (V.O.) (CONT'D)", "Mara (V.O.) (CONT'D)"],
    ["character", "  MARA ", "MARA"],
    ["action", "  two  blanks ", "  two  blanks "],
  ])("a %s line %j is stored as %j", (type, line, stored) => {
    expect(normalizedElementText(type, line)).toBe(stored);
  });
});
