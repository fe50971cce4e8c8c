import { describe, expect, it } from "vitest";
import {
  positionIn,
  select,
  stateOf,
  type TestElement,
} from "../../../tests/support/editorTestState";
import { pageBreaksPlugin } from "./pageBreaks";
import { currentPage, pageStartPosition } from "./pageGapClicks";

// Three pages: one-line actions, page 2 starting at element 27, then a long action whose lines
// run over into page 3.
const script: TestElement[] = [
  ...Array.from({ length: 40 }, (_, i): TestElement => ["action", `Line ${i}.`]),
  ["action", "A short sentence here. ".repeat(150).trim()],
];
const state = stateOf(script, [pageBreaksPlugin(() => ({ pageSize: "letter" }))]);

describe("pages by index", () => {
  it("finds where each page starts, and no page beyond the last", () => {
    expect(pageStartPosition(state, 0)).toBe(1);
    expect(pageStartPosition(state, 1)).toBe(positionIn(state, 27, 0));
    const third = pageStartPosition(state, 2)!;
    expect(state.doc.resolve(third).index(0)).toBe(40);
    expect(state.doc.resolve(third).parentOffset).toBeGreaterThan(0);
    expect(pageStartPosition(state, 3)).toBeNull();
    expect(pageStartPosition(state, -1)).toBeNull();
  });

  it("counts the breaks at or before the caret", () => {
    const third = state.doc.resolve(pageStartPosition(state, 2)!).parentOffset;
    const cases: [number, number, number][] = [
      [0, 0, 0],
      [26, 3, 0],
      [27, 0, 1],
      [40, third - 1, 1],
      [40, third, 2],
    ];
    for (const [element, offset, page] of cases) {
      expect(currentPage(select(state, [element, offset])), `${element}:${offset}`).toBe(page);
    }
    expect(currentPage(stateOf(script))).toBe(0);
  });
});
