import { describe, expect, it } from "vitest";
import { formatPageLength, formatPageSpan, roundToEighths } from "./pageSpans";

describe("page spans", () => {
  it.each([
    [2.3, 2.25],
    [2.0625, 2.125],
    [1.0625, 1.125],
    [1, 1],
  ])("rounds %s to eighths as %s, halves upwards", (x, expected) =>
    expect(roundToEighths(x)).toBe(expected),
  );

  it.each([
    [0.0625, "1/8 p."],
    [0, "0 p."],
    [1, "1 p."],
    [1.125, "1 1/8 pp."],
    [-1, "0 p."],
    [0.5, "4/8 p."],
    [Number.NaN, "0 p."],
  ])("writes a length of %s pages as %j", (length, text) =>
    expect(formatPageLength(length)).toBe(text),
  );

  it.each([
    [{ from: 5, to: 7 }, "pp. 5–6 · 2 pp."],
    [{ from: 1, to: 1.125 }, "p. 1 · 1/8 p."],
    [{ from: 3, to: 4 }, "p. 3 · 1 p."],
    [{ from: 3, to: 4.5 }, "pp. 3–4 · 1 4/8 pp."],
    [{ from: 2.5, to: 3.25 }, "pp. 2–3 · 6/8 p."],
  ])("writes the span %o as %j", (span, text) => expect(formatPageSpan(span)).toBe(text));
});
