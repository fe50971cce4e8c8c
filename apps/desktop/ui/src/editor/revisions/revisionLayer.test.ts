import { beforeAll, describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { fakeLayout, testElements, type TestElement } from "../../../tests/support/editorTestState";
import { mountView } from "../../../tests/support/editorTestView";
import type { ScreenplayElement } from "../../model/document";
import type { Revisions } from "../../model/settings";
import type { PaginationResult } from "../../pagination";
import {
  RevisionLayer,
  revisionLines,
  revisionMarksByPage,
  type RevisionLine,
} from "./revisionLayer";

const long = "word ".repeat(30).trim(); // 149 characters: three lines of action
const revised = (text: string, from: number, to: number, set: number): ScreenplayElement =>
  ({
    id: `r${from}-${set}`,
    type: "action",
    text,
    revisions: [{ set, from, to }],
  }) as ScreenplayElement;

describe("revisionLines", () => {
  it("lists each printed line holding marks with its passes", () => {
    const elements: TestElement[] = [
      ["action", "Unmarked."],
      revised(long, 58, 64, 2),
      { ...revised("Hi there.", 0, 2, 1), type: "dialogue" } as ScreenplayElement,
    ];
    const doc = elementsToEditorDoc(testElements(elements));
    const lines = revisionLines(doc, "letter");
    const second = doc.child(0).nodeSize;
    expect(lines).toEqual([
      { position: second + 1, element: 1, line: 0, passes: [2] },
      { position: second + 1 + 60, element: 1, line: 1, passes: [2] },
      { position: second + doc.child(1).nodeSize + 1, element: 2, line: 0, passes: [1] },
    ]);
  });
});

describe("revisionMarksByPage", () => {
  const passes = [
    { id: 1, name: "Blue", color: "#0000ff", mark: "+" },
    { id: 2, name: "Pink", color: "#ff00ff", page_color: "pink" },
    { id: 3, name: "Yellow", color: "#ffff00", page_color: "#ffee88" },
  ];
  const lines: RevisionLine[] = [
    { position: 1, element: 0, line: 0, passes: [1, 2] },
    { position: 9, element: 0, line: 1, passes: [3] },
    { position: 40, element: 2, line: 0, passes: [2] },
    { position: 50, element: 2, line: 1, passes: [1] },
  ];
  // Page 2 starts at element 2's second line: page 1's latest pass is 3, page 2's is 1.
  const pagination = {
    breaks: [{ elementIndex: 2, lineIndex: 1 }],
  } as unknown as PaginationResult;

  it.each([
    [
      "collated",
      { shown: "collated" },
      [
        [9, 3, "*"],
        [50, 1, "+"],
      ],
    ],
    [
      "all",
      {},
      [
        [1, 2, "*"],
        [9, 3, "*"],
        [40, 2, "*"],
        [50, 1, "+"],
      ],
    ],
    [
      "only pass 1",
      { shown: "pass", shown_pass: 1 },
      [
        [1, 1, "+"],
        [50, 1, "+"],
      ],
    ],
  ])("draws marks under %s", (_, shown, expected) => {
    const revisions = { sets: passes, current: 3, ...shown } as Revisions;
    const { marks } = revisionMarksByPage(lines, pagination, revisions);
    expect(marks.map((m) => [m.position, m.pass, m.mark])).toEqual(expected);
  });

  it("tints each page in its latest pass's checked page colour", () => {
    const revisions = { sets: passes, current: 3 } as Revisions;
    const { tints } = revisionMarksByPage(lines, pagination, revisions);
    expect(tints).toEqual([{ page: 0, color: "#ffee88" }]);
    const unsafe = passes.map((p) => ({ ...p, page_color: "red; background: url(x)" }));
    expect(revisionMarksByPage(lines, pagination, { sets: unsafe }).tints).toEqual([]);
    const named = revisionMarksByPage(lines.slice(2, 3), null, { sets: passes }).tints;
    expect(named).toEqual([{ page: 0, color: expect.stringMatching(/^#[0-9a-f]{6}$/i) }]);
  });
});

describe("RevisionLayer", () => {
  beforeAll(fakeLayout);
  it("draws marks and tints beside the editor and leaves with it", () => {
    const view = mountView([["action", "Text."]], []);
    let marks = true;
    const layer = new RevisionLayer(view, () => ({
      drawing: {
        marks: [{ position: 1, element: 0, line: 0, pass: 2, mark: "*" }],
        tints: [{ page: 1, color: "#ffee88" }],
      },
      marks,
      pageColor: true,
    }));
    layer.draw();
    const parent = view.dom.parentElement!;
    const mark = parent.querySelector<HTMLElement>(".bv-revision-layer .bv-revision-mark")!;
    expect([mark.textContent, mark.dataset.revision]).toEqual(["*", "2"]);
    expect(mark.style.getPropertyValue("--revision-mark-color")).toBe(
      "var(--bv-revision-mark-2, var(--ink))",
    );
    const tint = parent.querySelector<HTMLElement>(".bv-revision-tints .bv-revision-tint")!;
    expect([tint.dataset.page, tint.style.getPropertyValue("--tint")]).toEqual(["2", "#ffee88"]);
    marks = false;
    layer.draw();
    expect(parent.querySelector(".bv-revision-mark")).toBeNull();
    layer.destroy();
    expect(parent.querySelector(".bv-revision-layer, .bv-revision-tints")).toBeNull();
    view.destroy();
  });
});
