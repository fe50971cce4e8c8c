import { describe, expect, it } from "vitest";
import { changedSpan } from "./changedSpan";

const span = (before: string, after: string) => changedSpan(before, after);

describe("changedSpan", () => {
  it.each([
    ["abcde", "abcde", { from: 5, endOld: 5, endNew: 5 }],
    ["abcde", "abXde", { from: 2, endOld: 3, endNew: 3 }],
    ["abcde", "abXYcde", { from: 2, endOld: 2, endNew: 4 }],
    ["abcde", "ade", { from: 1, endOld: 3, endNew: 1 }],
    ["", "ab", { from: 0, endOld: 0, endNew: 2 }],
    ["ab", "", { from: 0, endOld: 2, endNew: 0 }],
    // A repeated item never lets the two ends cross.
    ["aaa", "aa", { from: 2, endOld: 3, endNew: 2 }],
    ["aa", "aaa", { from: 2, endOld: 2, endNew: 3 }],
  ])("%s → %s", (before, after, expected) => {
    expect(span(before, after)).toEqual(expected);
  });
});
