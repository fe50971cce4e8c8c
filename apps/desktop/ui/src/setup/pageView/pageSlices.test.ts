import { describe, expect, it } from "vitest";
import type { ScreenplayElement } from "../../model/document";
import { elementDisplayText, pageSlices, type SlicedPagination } from "./pageSlices";

const element = (type: string, text: string, extra: Partial<ScreenplayElement> = {}) =>
  ({ id: text, type, text, ...extra }) as ScreenplayElement;

const record = (elementIndex: number, lineIndex: number, offset: number, more = false) => ({
  elementIndex,
  lineIndex,
  offset,
  continuedCue: more ? ["MARY (CONT'D)"] : [],
  sceneContinued: null,
  more,
});

describe("pageSlices", () => {
  const long = "x".repeat(200);
  const elements = [element("action", "One."), element("dialogue", long), element("action", "")];

  it.each<[string, SlicedPagination, unknown[]]>([
    [
      "no breaks: one page holding every element whole",
      { pageCount: 1, breaks: [], labels: [] },
      [
        {
          label: "1",
          pieces: [
            [0, 0, 4],
            [1, 0, 200],
            [2, 0, 0],
          ],
        },
      ],
    ],
    [
      "a speech split at 120 stands on both pages; (MORE) and the repeated cue go with it",
      { pageCount: 2, breaks: [record(1, 3, 120, true)], labels: ["1", "2A"] },
      [
        {
          label: "1",
          pieces: [
            [0, 0, 4],
            [1, 0, 120],
          ],
          more: true,
          continuedCue: [],
        },
        {
          label: "2A",
          pieces: [
            [1, 120, 200],
            [2, 0, 0],
          ],
          continuedCue: ["MARY (CONT'D)"],
        },
      ],
    ],
    [
      "an element opening a page stands only on the later page",
      { pageCount: 2, breaks: [record(1, 0, 0)], labels: ["1"] },
      [
        { label: "1", pieces: [[0, 0, 4]] },
        {
          label: "2",
          pieces: [
            [1, 0, 200],
            [2, 0, 0],
          ],
        },
      ],
    ],
    [
      "a break offset beyond the element is cut to its length",
      { pageCount: 2, breaks: [record(1, 2, 999)], labels: [] },
      [
        {
          label: "1",
          pieces: [
            [0, 0, 4],
            [1, 0, 200],
          ],
        },
        { label: "2", pieces: [[2, 0, 0]] },
      ],
    ],
  ])("%s", (_name, pagination, expected) => {
    const slices = pageSlices(elements, pagination);
    expect(
      slices.map((slice, i) => {
        const want = expected[i] as Record<string, unknown>;
        const shown: Record<string, unknown> = {
          label: slice.label,
          pieces: slice.pieces.map((p) => [p.index, p.from, p.to]),
        };
        if ("more" in want) shown.more = slice.more;
        if ("continuedCue" in want) shown.continuedCue = slice.continuedCue;
        return shown;
      }),
    ).toEqual(expected);
  });

  it("ends a page with (CONTINUED) when its closing break continues the scene", () => {
    const breaks = [{ ...record(1, 0, 0), sceneContinued: "CONTINUED:" }];
    const [first, second] = pageSlices(elements, { pageCount: 2, breaks, labels: [] });
    expect([first!.sceneMore, second!.sceneMore, second!.sceneContinued]).toEqual([
      true,
      false,
      "CONTINUED:",
    ]);
  });
});

describe("elementDisplayText", () => {
  it.each([
    ["MARY", ["V.O.", "CONT'D"], "MARY (V.O.) (CONT'D)"],
    ["", ["O.S."], "(O.S.)"],
  ])("cue %j with %j reads %j", (text, extensions, shown) => {
    expect(
      elementDisplayText(element("character", text, { character_extensions: extensions })),
    ).toBe(shown);
  });

  it("shows other elements' text as it is", () => {
    expect(elementDisplayText(element("action", "Rain (hard)."))).toBe("Rain (hard).");
  });
});
