import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import { mapTextOffsets, paletteColorName, stylesPerCharacter } from "./characterStyles";
import { cueWithExtensions } from "./cues";
import type { TextStyle } from "./document";

const cases = loadCaseTable<{
  cases: {
    id: string;
    element: { type: string; text: string; character_extensions?: string[] };
    runs: TextStyle[];
    normalized: TextStyle[];
  }[];
}>("character_styles.json").cases;

describe("normalised style runs", () => {
  it.each(cases.map((row) => [row.id, row] as const))("%s", (_id, row) => {
    const { type, text, character_extensions } = row.element;
    const shown = type === "character" ? cueWithExtensions(text, character_extensions) : text;
    expect(stylesPerCharacter(row.runs, [...shown].length)).toStrictEqual(row.normalized);
  });

  it("drops runs of an unknown kind and gives an empty list when nothing is valid", () => {
    const runs = [
      { style: "shadow", from: 0, to: 3 },
      { style: "highlight", from: 0, to: 3, value: "#fff17" },
      { style: "color", from: 1, to: 2 },
    ] as unknown as TextStyle[];
    expect(stylesPerCharacter(runs, 5)).toStrictEqual([]);
  });
});

describe("offset mapping", () => {
  it.each([
    // Two blanks in the editor's cue line, one in the stored cue text.
    ["source-only blank", "MARA  (V.O.)", "MARA (V.O.)", [0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11]],
    ["target-only blanks are skipped", "A(B)", "A (B) ", [0, 2, 3, 4, 5]],
    ["identical texts", "abc", "abc", [0, 1, 2, 3]],
    ["code points outside the BMP count once", "😀  x😀", "😀 x😀", [0, 1, 2, 2, 3, 4]],
    ["ideographic space is white space", "a\u3000b", "ab", [0, 1, 1, 2]],
    ["end capped at the target's length", "ab", "a", [0, 1, 1]],
  ] as [string, string, string, number[]][])("%s", (_id, source, target, expected) => {
    expect(mapTextOffsets(source, target)).toEqual(expected);
  });
});

describe("palette names", () => {
  it.each([
    ["highlight", "#FFF176", "Yellow"],
    ["color", "#FFF176", "#FFF176"],
    ["color", "#123456", "#123456"],
    ["color", "#1565C0", "Blue"],
    ["highlight", "#bbdefb", "Blue"],
  ] as ["color" | "highlight", string, string][])("%s %s", (kind, value, name) => {
    expect(paletteColorName(kind, value)).toBe(name);
  });
});
