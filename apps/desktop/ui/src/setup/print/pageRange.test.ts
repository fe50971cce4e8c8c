import { describe, expect, it } from "vitest";
import { copiesOf, parsePageRange, sheetsOfPaper } from "./pageRange";

describe("parsePageRange", () => {
  it.each([
    ["1-3, 2, 5", 6, { pages: [0, 1, 2, 4] }],
    ["5, 1", 6, { pages: [4, 0] }],
    ["3-", 5, { pages: [2, 3, 4] }],
    ["2\u20134", 5, { pages: [1, 2, 3] }],
    ["2 - 4; 1", 5, { pages: [1, 2, 3, 0] }],
    ["8", 5, { error: "There are only 5 pages." }],
    ["2", 1, { error: "There is only 1 page." }],
    ["0", 5, { error: "Pages are counted from 1." }],
    ["5-3", 5, { error: '"5-3" runs backwards.' }],
    ["1, x, 9", 5, { error: '"x" is not a page or a range of pages.' }],
    ["-3", 5, { error: '"-3" is not a page or a range of pages.' }],
    [" , ;", 5, { error: "Type the pages to print, such as 1-5, 8." }],
  ])("%j of %i pages", (text, count, expected) => {
    expect(parsePageRange(text, count)).toEqual(expected);
  });
});

describe("copies and sheets of paper", () => {
  it.each([
    ["0", 1],
    ["", 1],
    ["two", 1],
    ["2.9", 2],
    ["5000", 999],
  ])("copies text %j counts as %i", (text, copies) => {
    expect(copiesOf(text)).toBe(copies);
  });

  // Sides as the native plan lays them out: collated duplex copies start on a fresh sheet,
  // uncollated copies run on without blank sides.
  it.each([
    [7, 2, "long_edge", true, 8],
    [7, 2, "off", true, 14],
    [3, 2, "long_edge", true, 4],
    [4, 2, "short_edge", true, 4],
    [3, 3, "long_edge", false, 5],
    [2, 3, "off", false, 6],
    [5, 0, "long_edge", true, 3],
  ] as const)(
    "%i pages × %i copies, %s, collated %s: %i sheets",
    (pages, copies, sides, collate, sheets) => {
      expect(sheetsOfPaper(pages, copies, sides, collate)).toBe(sheets);
    },
  );
});
