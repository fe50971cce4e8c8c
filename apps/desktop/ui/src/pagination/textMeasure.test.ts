/// <reference types="node" />
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { isSentenceStart, wrappedLineTexts, wrapWords } from "./textMeasure";

const fixture = <T>(name: string): T =>
  JSON.parse(
    readFileSync(
      resolve(import.meta.dirname, "../../../../../tests/fixtures/shared/pagination", name),
      "utf8",
    ),
  ) as T;

interface WrapCase {
  id: string;
  text: string;
  width: number;
  lines: string[];
  offsets: number[];
  lines_ui?: string[];
  offsets_ui?: number[];
}

const wrap = fixture<{ wrap: WrapCase[] }>("wrap.json");
const sentences = fixture<{
  sentence_start: { id: string; text: string; position: number; expected: boolean }[];
}>("sentence_starts.json");

describe("word wrap", () => {
  // Line texts here are the text cut at the offsets and trimmed, so a run of white space inside
  // a line stays whole; the native side keeps its first character only.
  it.each(wrap.wrap)("$id", ({ text, width, lines, offsets, lines_ui, offsets_ui }) => {
    expect(wrapWords(text, width)).toEqual(offsets_ui ?? offsets);
    expect(wrappedLineTexts(text, width)).toEqual(lines_ui ?? lines);
  });
});

describe("sentence starts", () => {
  it.each(sentences.sentence_start)("$id", ({ text, position, expected }) => {
    expect(isSentenceStart(text, position)).toBe(expected);
  });
});
