/// <reference types="node" />
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { PageSize, TitleLine, TitlePage } from "./settings";
import {
  interpretTitleLines,
  lowercaseWords,
  titlePageHasText,
  type TitleBlocks,
} from "./titleLines";

const table = JSON.parse(
  readFileSync(
    resolve(import.meta.dirname, "../../../../../../tests/fixtures/shared/model/title_lines.json"),
    "utf8",
  ),
) as {
  interpret: { id: string; page_size: PageSize; lines: TitleLine[]; expected: TitleBlocks }[];
  words: { id: string; text: string; expected: string[] }[];
  has_text: { id: string; title_page: TitlePage; expected: boolean }[];
};

describe("title-page lines", () => {
  it.each(table.interpret)("$id", ({ page_size, lines, expected }) => {
    expect(interpretTitleLines(lines, page_size)).toEqual(expected);
  });
  it.each(table.words)("words: $id", ({ text, expected }) => {
    expect(lowercaseWords(text)).toEqual(expected);
  });
  it.each(table.has_text)("has text: $id", ({ title_page, expected }) => {
    expect(titlePageHasText(title_page)).toBe(expected);
  });
});
