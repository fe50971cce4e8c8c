import { describe, expect, it } from "vitest";
import type { Beat } from "../model/document";
import { tabTarget } from "./boardTabOrder";

// Two rows of beats, listed out of reading order: a b on the top row, c below.
const beat = (id: string, x: number, y: number): Beat =>
  ({ id, title: id, x, y, width: 100, height: 60 }) as Beat;
const beats = [beat("c", 0, 200), beat("b", 300, 0), beat("a", 0, 0)];

describe("Tab on the Beat Board", () => {
  // [selection, Shift held, chosen beat or null when focus leaves the board]
  const cases: [string[], boolean, string | null][] = [
    [[], false, "a"],
    [[], true, "c"],
    [["a"], false, "b"],
    [["b"], false, "c"],
    [["c"], false, null],
    [["b"], true, "a"],
    [["a"], true, null],
    [["a", "b"], false, "a"], // a several-beat selection starts over
    [["gone"], false, "a"],
  ];
  it.each(cases)("from %j (Shift %s) chooses %s", (selection, back, chosen) => {
    expect(tabTarget(beats, selection, back)?.id ?? null).toBe(chosen);
  });
});
