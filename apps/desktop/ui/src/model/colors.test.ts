import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import { isHexColor, isValidColor, namedColorHex, paletteColors } from "./colors";

const table = loadCaseTable<{
  named_color_hex: { id: string; value: string; expected: string | null }[];
  color_validity: { id: string; text: string; hex: boolean; valid: boolean }[];
}>("colors.json");

describe("colours", () => {
  it.each(table.named_color_hex)("hex of $id", ({ value, expected }) => {
    expect(namedColorHex(value)).toBe(expected);
  });
  it.each(table.color_validity)("validity: $id", ({ text, hex, valid }) => {
    expect(isHexColor(text)).toBe(hex);
    expect(isValidColor(text)).toBe(valid);
  });
  it("gives every palette name a hex colour", () => {
    for (const color of paletteColors) expect(namedColorHex(color.name)).toBe(color.hex);
  });
});
