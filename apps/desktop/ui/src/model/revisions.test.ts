import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import type { ScreenplayElement } from "./document";
import {
  compactRevisions,
  countRevisionMarks,
  currentRevisionSet,
  isRevisionPassShown,
  latestPassOf,
  markPassToShow,
  newRevisionSet,
  openRevisionSet,
  ordinalPrefix,
  revisionColorFor,
  revisionPassLabel,
} from "./revisions";
import type {
  DocumentSettings,
  RevisionColor,
  RevisionHeader,
  RevisionPreset,
  Revisions,
  RevisionSet,
} from "./settings";

const table = loadCaseTable<{
  ordinals: { id: string; cycle: number; expected: string }[];
  pass_styles: {
    id: string;
    preset: RevisionPreset;
    custom: RevisionColor[];
    index: number;
    expected: RevisionColor;
  }[];
  header_text: { id: string; pass: RevisionSet; header: RevisionHeader; expected: string }[];
  shown: { id: string; revisions: Revisions; pass: number; expected: boolean }[];
  latest_pass: { id: string; ids: (number | null)[]; passes: number[]; expected: number | null }[];
  mark_pass: {
    id: string;
    revisions: Revisions;
    mark: number[];
    page_pass: number | null;
    expected: number | null;
  }[];
  new_pass: { id: string; revisions: Revisions | null; started: string; expected: RevisionSet }[];
  compact: {
    id: string;
    settings: DocumentSettings;
    revisions: Revisions;
    expected: DocumentSettings;
  }[];
  count_marks: {
    id: string;
    pass: number | null;
    marks: [number, number, number][][];
    expected: { marks: number; elements: number };
  }[];
}>("revisions.json");

const passes = (ids: number[]) => ids.map((id) => ({ id, name: "", color: "" }));

describe("revision colours", () => {
  it.each(table.ordinals)("ordinal: $id", ({ cycle, expected }) => {
    expect(ordinalPrefix(cycle)).toBe(expected);
  });
  it.each(table.pass_styles)("style: $id", ({ preset, custom, index, expected }) => {
    expect(revisionColorFor(preset, custom, index)).toEqual(expected);
  });
  it("copies a custom colour's other keys along", () => {
    const custom = [{ name: "Gold", color: "#aa8800", page_color: "#ffee99", note: "x" }];
    expect(revisionColorFor("custom", custom, 1)).toEqual({ ...custom[0], name: "2nd Gold" });
  });
});

describe("revised-page header", () => {
  it.each(table.header_text)("$id", ({ pass, header, expected }) => {
    expect(revisionPassLabel(pass, header)).toBe(expected);
  });
});

describe("passes shown", () => {
  it.each(table.shown)("$id", ({ revisions, pass, expected }) => {
    expect(isRevisionPassShown(revisions, pass)).toBe(expected);
  });
  it.each(table.latest_pass)("latest: $id", ({ ids, passes: order, expected }) => {
    expect(latestPassOf(ids, passes(order))).toBe(expected);
  });
  it.each(table.mark_pass)("mark: $id", ({ revisions, mark, page_pass, expected }) => {
    expect(markPassToShow(mark, page_pass, revisions)).toBe(expected);
  });
});

describe("the revisions block", () => {
  it.each(table.new_pass)("new pass: $id", ({ revisions, started, expected }) => {
    expect(newRevisionSet(revisions, started)).toEqual(expected);
  });
  it.each(table.compact)("compact: $id", ({ settings, revisions, expected }) => {
    const before = structuredClone(settings);
    expect(compactRevisions(settings, revisions)).toEqual(expected);
    expect(settings).toEqual(before);
  });
  it("finds the current and the open pass", () => {
    const sets = [{ id: 1, name: "Blue Rev.", color: "#2563c9", issued: "2025-01-01" }];
    expect(currentRevisionSet({ current: 1, sets })).toBe(sets[0]);
    expect(openRevisionSet({ current: 1, sets })).toBeNull();
    expect(openRevisionSet({ current: 2, sets })).toBeNull();
    expect(openRevisionSet(undefined)).toBeNull();
  });
  it.each(table.count_marks)("count: $id", ({ pass, marks, expected }) => {
    const elements: ScreenplayElement[] = marks.map((list, i) => ({
      id: String(i),
      type: "action",
      text: "text",
      revisions: list.map(([set, from, to]) => ({ set, from, to })),
    }));
    expect(countRevisionMarks(elements, pass)).toEqual(expected);
  });
});
