import { describe, expect, it } from "vitest";
import {
  codeCaretToDisplay,
  codeCaretToRaw,
  compactSessionCode,
  findSessionCode,
  hyphenateSessionCode,
  normalizeSessionCode,
} from "./sessionCode";
import { isCanonicalSessionCode } from "./signalingProtocol";

describe("session codes", () => {
  it.each([
    ["bv 7k2q m9xh", "BV-7K2Q-M9XH"],
    ["BV-7K2Q-M9XH", "BV-7K2Q-M9XH"],
    ["7k2q-m9xh", "BV-7K2Q-M9XH"],
    ["7K2Q-M9XO", "BV-7K2Q-M9X0"],
    ["ILO0-1234", "BV-1100-1234"],
    // Only a ten-character input loses the prefix letters.
    ["BV12-3456", "BV-BV12-3456"],
    ["7K2Q-M9XU", null],
    ["7K2Q-M9X", null],
    ["7K2Q-M9XHZ", null],
    ["7K2Q M9X!", null],
    ["", null],
  ])("normalizeSessionCode(%j) is %j", (text, code) => {
    expect(normalizeSessionCode(text)).toBe(code);
    if (code) expect(isCanonicalSessionCode(code)).toBe(true);
  });

  it.each([
    ["a b-c!d", "ABCD"],
    ["7k2q-m9xo-extra", "7K2QM9X0"],
    ["u", "U"],
    // A code typed as it reads loses the prefix; an 8-character code keeps its own "BV".
    ["BV-4G99-27T3", "4G9927T3"],
    ["bv4g9927t3", "4G9927T3"],
    [" 4g99 27t3 ", "4G9927T3"],
    ["BV12-3456", "BV123456"],
    ["BV-BV12-3456", "BV123456"],
  ])("compactSessionCode(%j) is %j", (text, raw) => {
    expect(compactSessionCode(text)).toBe(raw);
  });

  it.each([
    ["Join me: BV-7K2Q-M9XH, thanks", "7K2QM9XH"],
    ["bv7k2qm9xh", "7K2QM9XH"],
    ["7K2Q M9XH", "7K2QM9XH"],
    ["B V 7K2Q - M9XH", "7K2QM9XH"],
    // A second group running on into more letters is no code: step 2 reads what is left.
    ["BV-7K2Q-M9XHQ", "7K2QM9XH"],
  ])("findSessionCode(%j) is %j", (text, raw) => {
    expect(findSessionCode(text)).toBe(raw);
  });

  it("hyphenates after the fourth character and maps carets across the hyphen", () => {
    expect(hyphenateSessionCode("ABCDE")).toBe("ABCD-E");
    expect(hyphenateSessionCode("ABCD")).toBe("ABCD");
    expect(codeCaretToRaw(6)).toBe(5);
    expect(codeCaretToRaw(4)).toBe(4);
    expect(codeCaretToDisplay(3)).toBe(3);
    expect(codeCaretToDisplay(5)).toBe(6);
  });
});
