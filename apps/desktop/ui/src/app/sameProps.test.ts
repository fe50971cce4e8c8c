import { describe, expect, it } from "vitest";
import { sameProps } from "./sameProps";

const handler = () => {};

describe("props compared by value", () => {
  it.each([
    ["equal scene lists", [{ id: "a", act: { id: "x" } }], [{ id: "a", act: { id: "x" } }], true],
    [
      "a changed label deep inside",
      [{ id: "a", act: { id: "x" } }],
      [{ id: "a", act: { id: "y" } }],
      false,
    ],
    ["a missing key", { a: 1, b: undefined }, { a: 1, c: undefined }, false],
    ["an array against an object", { 0: "a" }, ["a"], false],
    ["a longer list", [{ id: "a" }], [{ id: "a" }, { id: "b" }], false],
    ["the same callback", { on: handler }, { on: handler }, true],
    ["a new callback", { on: handler }, { on: () => {} }, false],
    // Maps are compared by identity: two different maps never count as equal.
    ["two maps", { counts: new Map([["a", 1]]) }, { counts: new Map([["a", 2]]) }, false],
    ["NaN", { zoom: NaN }, { zoom: NaN }, true],
  ])("%s", (_, a, b, same) => {
    expect(sameProps(a, b)).toBe(same);
  });
});
