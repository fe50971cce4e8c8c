/// <reference types="node" />
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { isHexColor, isValidColor, namedColorHex, paletteColors } from "./colors";

const table = JSON.parse(
  readFileSync(
    resolve(import.meta.dirname, "../../../../../../tests/fixtures/shared/model/colors.json"),
    "utf8",
  ),
) as {
  named_color_hex: { id: string; value: string; expected: string | null }[];
  color_validity: { id: string; text: string; hex: boolean; valid: boolean }[];
};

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
