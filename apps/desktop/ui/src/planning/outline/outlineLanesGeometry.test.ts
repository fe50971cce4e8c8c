import { describe, expect, it } from "vitest";
import type { OutlineItem } from "../../model/document";
import type { OutlineRow } from "./outlinePageMap";
import {
  draggedSpan,
  fitScale,
  itemBarSpan,
  itemSpanText,
  limitScale,
  pagesShown,
  rulerLabelStep,
  type DragMode,
} from "./outlineLanesGeometry";

const row = (item: Partial<OutlineItem>, facts: Partial<OutlineRow> = {}): OutlineRow => ({
  item: { id: "a", level: 1, title: "", element_id: "e1", ...item } as OutlineItem,
  start: 0,
  end: 1,
  firstPage: 3,
  lastPage: 4,
  eighths: 12,
  scenes: 1,
  from: 3,
  to: 4.5,
  planned: false,
  ...facts,
});

describe("pages the lanes show", () => {
  it.each([
    // target, script end, furthest goal or dragged end → pages
    [30, 40.5, 0, 40],
    [30, 12, 0, 30],
    [30, 12, 36, 36],
    [10, 1, 0, 10],
    [30, 31, 0, 30.5],
  ])("target %d, end %d, furthest %d → %d pages", (target, end, furthest, pages) => {
    expect(pagesShown(target, end, furthest)).toBe(pages);
  });
});

describe("scale", () => {
  it("fits the pages into the width, never measuring below 200 px nor going below 2 px", () => {
    expect(fitScale(808, 40)).toBe(20);
    expect(fitScale(50, 12)).toBe(16);
    expect(fitScale(808, 1000)).toBe(2);
  });

  it.each([
    [100, 20, 100],
    [20.005, 20, "fit"],
    [5, 20, "fit"],
    [999, 20, 320],
  ] as const)("a requested %d with fit %d gives %j", (requested, fit, scale) => {
    expect(limitScale(requested, fit)).toBe(scale);
  });

  it.each([
    [36, 1],
    [35.9, 2],
    [18, 2],
    [7, 5],
    [3.5, 10],
    [3.4, 20],
  ])("labels the ruler at %d px per page every %d pages", (scale, step) => {
    expect(rulerLabelStep(scale)).toBe(step);
  });
});

describe("dragging", () => {
  const span = { from: 5, to: 7 };
  it.each<[DragMode, number, { from: number; to: number }]>([
    ["move", 1.06, { from: 6, to: 8 }],
    ["move", -20, { from: 1, to: 3 }],
    ["start", 0.3, { from: 5.25, to: 7 }],
    ["start", 10, { from: 6.875, to: 7 }],
    ["start", -10, { from: 1, to: 7 }],
    ["end", 0.49, { from: 5, to: 7.5 }],
    ["end", -10, { from: 5, to: 5.125 }],
  ])("%s by %d pages gives %j", (mode, pages, expected) => {
    expect(draggedSpan(span, mode, pages)).toEqual(expected);
  });
});

describe("bar span and text", () => {
  it("shows the goal when there is one, else the written span", () => {
    expect(itemBarSpan(row({}))).toEqual({ from: 3, to: 4.5 });
    expect(itemBarSpan(row({ goal: { from: 8, to: 9 } }))).toEqual({ from: 8, to: 9 });
  });

  it.each([
    [row({}), "written pp. 3–4 · 1 4/8 pp."],
    [row({}, { firstPage: 3, lastPage: 3, to: 3.5 }), "written p. 3 · 4/8 p."],
    [row({ goal: { from: 2, to: 4 } }), "Goal pp. 2–3 · 2 pp. · written pp. 3–4 · 1 4/8 pp."],
    [row({ goal: { from: 40, to: 41 } }, { planned: true }), "Goal p. 40 · 1 p. · not written yet"],
  ])("%#: %s", (outlineRow, text) => {
    expect(itemSpanText(outlineRow)).toBe(text);
  });
});
