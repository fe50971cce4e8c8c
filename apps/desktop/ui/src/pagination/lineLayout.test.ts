/// <reference types="node" />
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { ElementFormats } from "../model/elementFormats";
import type { ElementType } from "../model/elementTypes";
import { displayTextOf, elementLines, type LineContext } from "./lineLayout";
import { elementLayouts } from "./pageGeometry";

interface ExpectedLine {
  line?: number;
  offset: number;
  text: string;
  x: number;
  gap: number;
  locks?: string[];
  sentence_start?: boolean;
  inner_sentences?: number[];
}

interface Case {
  id: string;
  element: {
    type: ElementType;
    text: string;
    character_extensions?: string[];
    page_locks?: { label: string; offset: number }[];
  };
  returning?: boolean;
  side?: "first" | "second";
  element_formats?: ElementFormats;
  start?: number;
  end?: number;
  first_line?: number;
  first_gap?: number;
  lines: ExpectedLine[];
  lines_ui?: ExpectedLine[];
}

const table = JSON.parse(
  readFileSync(
    resolve(
      import.meta.dirname,
      "../../../../../tests/fixtures/shared/pagination/element_lines.json",
    ),
    "utf8",
  ),
) as { element_lines: Case[] };

describe("element lines", () => {
  it.each(table.element_lines)("$id", (row) => {
    const context: LineContext = {
      elements: [
        {
          type: row.element.type,
          display: displayTextOf(row.element),
          dual: false,
          // The table's texts lie inside the Basic Multilingual Plane: code points are units.
          locks: row.element.page_locks ?? [],
          startsNewPage: false,
          image: null,
        },
      ],
      layouts: elementLayouts("letter", row.element_formats),
      returning: [row.returning === true],
      trace: true,
    };
    const side = row.side === undefined ? null : row.side === "first" ? "left" : "right";
    const firstLine = row.first_line ?? 0;
    const lines = elementLines(
      context,
      0,
      row.start ?? 0,
      row.end ?? null,
      firstLine,
      row.first_gap ?? 0,
      side,
    );
    const expected = row.lines_ui ?? row.lines;
    expect(lines).toHaveLength(expected.length);
    lines.forEach((line, i) => {
      const want = expected[i]!;
      expect(line).toMatchObject({
        line: want.line ?? firstLine + i,
        offset: want.offset,
        text: want.text,
        gap: want.gap,
        locks: want.locks ?? [],
        sentenceStart: want.sentence_start ?? false,
        innerSentences: want.inner_sentences ?? [],
        kind: "content",
        type: row.element.type,
      });
      expect(line.x).toBeCloseTo(want.x, 2);
    });
  });
});
