import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import { letterLabel, pageLabelRange, prefixedPageLabel, suffixedPageLabel } from "./pageLabels";

const table = loadCaseTable<{
  letters: { id: string; n: number; expected: string }[];
  letters_before: { id: string; label: string; n: number; expected: string }[];
  letters_after: { id: string; label: string; n: number; used: string[]; expected: string }[];
  merge: { id: string; first: string; second: string; expected: string }[];
}>("page_labels.json");

describe("page labels", () => {
  it.each(table.letters)("letters: $id", ({ n, expected }) => {
    expect(letterLabel(n)).toBe(expected);
  });
  it.each(table.letters_before)("before: $id", ({ label, n, expected }) => {
    expect(prefixedPageLabel(label, n)).toBe(expected);
  });
  it.each(table.letters_after)("after: $id", ({ label, n, used, expected }) => {
    expect(suffixedPageLabel(label, n, new Set(used))).toBe(expected);
  });
  it.each(table.merge)("merge: $id", ({ first, second, expected }) => {
    expect(pageLabelRange(first, second)).toBe(expected);
  });
});
