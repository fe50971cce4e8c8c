import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { fakeLayout, type TestElement } from "../../../tests/support/editorTestState";
import { mountView } from "../../../tests/support/editorTestView";
import { pageBreaksKey, pageBreaksPlugin } from "./pageBreaks";

// Three pages: page 2 opens at element 27, page 3 inside element 40's text.
const script: TestElement[] = [
  ...Array.from({ length: 40 }, (_, i): TestElement => ["action", `Line ${i}.`]),
  ["action", "A short sentence here. ".repeat(150).trim()],
];

let view: EditorView | null = null;
beforeAll(fakeLayout);
afterEach(() => view?.destroy());

function mountSpread(side: "left" | "right"): EditorView {
  view = mountView(script, [pageBreaksPlugin(() => ({ pageSize: "letter", spread: side }))]);
  return view;
}

const elements = (v: EditorView) => Array.from(v.dom.querySelectorAll(".screenplay-element"));
const hiddenIndexes = (v: EditorView) =>
  elements(v).flatMap((node, i) => (node.classList.contains("bv-spread-hidden") ? [i] : []));

describe("spread columns", () => {
  it("hides page 2 in the left column and draws one gap into page 3", () => {
    const v = mountSpread("left");
    const { hidden, pagination } = pageBreaksKey.getState(v.state)!;
    expect(pagination!.pageCount).toBe(3);
    expect(hidden).toHaveLength(1);
    expect(hiddenIndexes(v)).toEqual(Array.from({ length: 13 }, (_, i) => 27 + i));
    const long = elements(v)[40]!;
    expect(long.classList.contains("bv-page-start")).toBe(true);
    expect(long.querySelector(".bv-spread-hidden")).not.toBeNull();
    const gaps = v.dom.querySelectorAll<HTMLElement>(".bv-page-gap");
    expect([...gaps].map((g) => g.dataset.page)).toEqual(["3"]);
    expect(gaps[0]!.nextElementSibling).toBe(elements(v)[27]);
    expect(v.dom.querySelector(".bv-page-fill")).not.toBeNull();
  });

  it("hides pages 1 and 3 in the right column and ends it with an end gap", () => {
    const v = mountSpread("right");
    expect(pageBreaksKey.getState(v.state)!.hidden).toHaveLength(2);
    expect(hiddenIndexes(v)).toEqual(Array.from({ length: 27 }, (_, i) => i));
    const long = elements(v)[40]!;
    expect(long.classList.contains("bv-page-end")).toBe(true);
    const gaps = [...v.dom.querySelectorAll<HTMLElement>(".bv-page-gap")];
    expect(gaps.map((g) => g.classList.contains("bv-page-gap--end"))).toEqual([true]);
    expect(gaps[0]!.parentElement).toBe(long);
    expect(v.dom.querySelector(".bv-page-fill")).toBeNull();
  });
});
