import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  countWords,
  formatDisplayDate,
  isoDate,
  maskDateTyping,
  parseIsoDate,
  parseUsDate,
} from "./dates";

interface Case<T> {
  id: string;
  sides?: string[];
  expected: T;
}

const table = loadCaseTable<{
  iso_dates: (Case<[number, number, number] | null> & { text: string })[];
  shown_dates: (Case<string> & { text: string })[];
  us_date_input: (Case<string | null> & { text: string })[];
  date_typing: (Case<string> & { text: string })[];
  word_count: (Case<number> & { texts: string[] })[];
}>("dates.json");

const forUi = <T extends { sides?: string[] }>(cases: T[]) =>
  cases.filter((c) => !c.sides || c.sides.includes("ts"));

describe("stored dates", () => {
  it.each(forUi(table.iso_dates))("$id", ({ text, expected }) => {
    expect(parseIsoDate(text)).toEqual(expected);
  });
  it.each(forUi(table.shown_dates))("shown: $id", ({ text, expected }) => {
    expect(formatDisplayDate(text)).toBe(expected);
  });
});

describe("typed dates", () => {
  it.each(forUi(table.us_date_input))("$id", ({ text, expected }) => {
    expect(parseUsDate(text)).toBe(expected);
  });
  it.each(forUi(table.date_typing))("mask: $id", ({ text, expected }) => {
    expect(maskDateTyping(text)).toBe(expected);
  });
  it("gives the local calendar day", () => {
    expect(isoDate(new Date(2025, 0, 5, 23, 59))).toBe("2025-01-05");
    expect(isoDate(new Date(2024, 11, 31, 0, 0))).toBe("2024-12-31");
  });
});

describe("word count", () => {
  it.each(forUi(table.word_count))("$id", ({ texts, expected }) => {
    expect(countWords(texts.map((text) => ({ text })))).toBe(expected);
  });
});
