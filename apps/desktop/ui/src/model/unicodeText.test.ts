import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import { isWhiteSpace, trimWhiteSpace, trimWhiteSpaceEnd } from "./unicodeText";

interface WhiteSpaceTable {
  code_points: { id: string; from: string; to: string; white_space: boolean }[];
  trim: { id: string; text: string; trimmed: string; trimmed_end: string }[];
}

const table = loadCaseTable<WhiteSpaceTable>("white_space.json");

/** The code points of "U+XXXX" to "U+YYYY", as one-code-point strings. */
function codePoints(from: string, to: string): string[] {
  const first = Number.parseInt(from.slice(2), 16);
  const last = Number.parseInt(to.slice(2), 16);
  return Array.from({ length: last - first + 1 }, (_, i) => String.fromCodePoint(first + i));
}

describe("Unicode white space", () => {
  it.each(table.code_points)("$id: white space is $white_space", ({ from, to, white_space }) => {
    expect(codePoints(from, to).filter((c) => isWhiteSpace(c) !== white_space)).toEqual([]);
  });

  // JavaScript's own `\s` and `trim` differ from White_Space (they take U+FEFF and leave
  // U+0085); the engine's White_Space property is the reference.
  it("agrees with the engine's White_Space property on every code point", () => {
    const property = /^\p{White_Space}$/u;
    const differing = codePoints("U+0000", "U+10FFFF").filter(
      (c) => isWhiteSpace(c) !== property.test(c),
    );
    expect(differing).toEqual([]);
  });

  it.each(table.trim)("trims $id", ({ text, trimmed, trimmed_end }) => {
    expect([trimWhiteSpace(text), trimWhiteSpaceEnd(text)]).toEqual([trimmed, trimmed_end]);
  });

  it("takes one code point only", () => {
    expect(isWhiteSpace("  ")).toBe(false);
  });
});
