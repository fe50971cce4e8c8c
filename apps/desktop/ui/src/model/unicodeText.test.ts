import { describe, expect, it } from "vitest";
import { isWhiteSpace, trimWhiteSpace, trimWhiteSpaceEnd } from "./unicodeText";

describe("Unicode white space", () => {
  it("trims White_Space only, unlike String.prototype.trim", () => {
    // NEL and the ideographic space are White_Space; the zero-width no-break space is not.
    expect(trimWhiteSpace("\u0085\u3000 a b\t\u00a0")).toBe("a b");
    expect(trimWhiteSpace("\ufeffa")).toBe("\ufeffa");
    expect(trimWhiteSpace(" \n ")).toBe("");
    expect(trimWhiteSpaceEnd(" a b\u2028\u00a0")).toBe(" a b");
  });

  it("tests one character", () => {
    expect(["\u0085", "\u200a", "\u202f"].every(isWhiteSpace)).toBe(true);
    expect(["\u200b", "\ufeff", "a", "  "].some(isWhiteSpace)).toBe(false);
  });
});
