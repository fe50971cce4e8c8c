import { describe, expect, it } from "vitest";
import { normalizeDisplayName, pickPresenceColor, presenceColors } from "./presenceIdentity";

describe("presence colours and names", () => {
  it.each([
    ["#ABCDEF", [], "#ABCDEF"],
    ["#2563eb", ["#2563EB", "#d6409f"], "#2f9e44"],
    ["red", [], "#2563eb"],
    ["#2563eb", [...presenceColors, "#000000"], "#d6409f"],
  ] as const)("wanted %s with %j taken gives %s", (wanted, taken, color) => {
    expect(pickPresenceColor(wanted, taken)).toBe(color);
  });

  it.each([
    ["   ", "Writer"],
    ["  Ana   María  ", "Ana María"],
    ["x".repeat(45), "x".repeat(40)],
    ["a\t\nb", "a b"],
    ["x".repeat(39) + " yz", "x".repeat(39)],
    ["x".repeat(39) + "\u{1F3AC}z", "x".repeat(39)],
  ])("normalizeDisplayName(%j) is %j", (name, tidy) => {
    expect(normalizeDisplayName(name)).toBe(tidy);
  });
});
