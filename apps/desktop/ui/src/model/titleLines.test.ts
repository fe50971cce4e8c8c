import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import type { PageSize, TitleLine, TitlePage } from "./settings";
import {
  interpretTitleLines,
  lowercaseWords,
  titlePageHasContent,
  type TitleBlocks,
} from "./titleLines";

const table = loadCaseTable<{
  interpret: { id: string; page_size: PageSize; lines: TitleLine[]; expected: TitleBlocks }[];
  words: { id: string; text: string; expected: string[] }[];
  has_text: { id: string; title_page: TitlePage; expected: boolean }[];
}>("title_lines.json");

describe("title-page lines", () => {
  it.each(table.interpret)("$id", ({ page_size, lines, expected }) => {
    expect(interpretTitleLines(lines, page_size)).toEqual(expected);
  });
  it.each(table.words)("words: $id", ({ text, expected }) => {
    expect(lowercaseWords(text)).toEqual(expected);
  });
  it.each(table.has_text)("has text: $id", ({ title_page, expected }) => {
    expect(titlePageHasContent(title_page)).toBe(expected);
  });
});
