/// <reference types="node" />
// What `paginateScript` returns beyond the pages: break records, element starts, picture rows,
// space kept at page tops, dual pairs and the rows of the last page. Where lines fall is held to
// the shared corpus (dump.test.ts).
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { BrevaneDocument } from "../model/document";
import { paginationInputOf } from "./dump";
import type { PaginationElement } from "./lineLayout";
import { paginateScript } from "./paginate";

const corpus = resolve(
  import.meta.dirname,
  "../../../../../tests/fixtures/shared/pagination/corpus",
);

function paginateCase(name: string) {
  const document = JSON.parse(
    readFileSync(resolve(corpus, `${name}.brevane`), "utf8"),
  ) as BrevaneDocument;
  const input = paginationInputOf(document);
  return paginateScript(input.elements, input.pageSize, input.options, input.elementFormats);
}

const oneLiners = (count: number): PaginationElement[] =>
  Array.from({ length: count }, () => ({ type: "action", text: "Steps." }));

describe("paginateScript", () => {
  it("gives an empty script one page labelled 1", () => {
    expect(paginateScript([], "letter")).toMatchObject({
      pageCount: 1,
      rowsPerPage: 54,
      breaks: [],
      labels: ["1"],
      lastPageRows: 0,
    });
  });

  it("counts rows with 1-inch margins when called without options", () => {
    expect(paginateScript(oneLiners(1), "a4").rowsPerPage).toBe(58);
    expect(paginateScript(oneLiners(1), "legal").rowsPerPage).toBe(54);
  });

  it("records a speech broken with (MORE) and its repeated cue", () => {
    const result = paginateCase("speech-more-contd");
    expect(result.breaks).toEqual([
      {
        pageNumber: 2,
        label: "2",
        rowsUsed: 53,
        more: true,
        continuedCue: ["MARA (CONT'D)"],
        sceneContinued: null,
        sceneElement: null,
        elementIndex: 4,
        lineIndex: 2,
        offset: 69,
      },
    ]);
    expect(result.elementStarts[2]).toEqual({ page: 0, row: 48 });
    expect(result.elementStarts[7]).toEqual({ page: 1, row: 8 });
    expect(result.returningSpeakers[6]).toBe(true);
    expect(result.lastPageRows).toBe(9);
  });

  it("records continued scenes and no continuation before a new heading", () => {
    const breaks = paginateCase("continued-scenes").breaks;
    expect(breaks.map((b) => [b.sceneContinued, b.sceneElement, b.rowsUsed])).toEqual([
      ["CONTINUED:", 0, 51],
      ["CONTINUED: (2)", 0, 51],
      [null, null, 51],
    ]);
  });

  it("leaves a moved scene heading and its gap out of the rows of the page it left", () => {
    const [first] = paginateCase("heading-kept-with-next").breaks;
    expect(first).toMatchObject({ rowsUsed: 48, elementIndex: 2, lineIndex: 0, offset: 0 });
  });

  it("refreshes a break's label when a later lock folds it", () => {
    const elements: PaginationElement[] = [
      { type: "scene_heading", text: "INT. HALL", page_locks: [{ label: "11", offset: 0 }] },
      ...oneLiners(30),
      { type: "action", text: "Noon.", page_locks: [{ label: "12" }, { label: "13" }] },
    ];
    const result = paginateScript(elements, "letter");
    expect(result.labels).toEqual(["11", "11A-12", "13"]);
    expect(result.breaks.map((b) => b.label)).toEqual(["11A-12", "13"]);
  });

  it("keeps the rows of pictures, pairs and space at page tops", () => {
    expect(paginateCase("pictures").imageRows).toEqual({ 1: 13, 2: 18, 3: 53 });
    expect(paginateCase("starts-new-page").topSpace).toEqual({ 0: 2, 4: 2 });
    const act: PaginationElement = { type: "new_act", text: "ACT ONE" };
    expect(paginateScript([act], "letter", {}, { new_act: { space_before: 1 } }).topSpace).toEqual({
      0: 1,
    });
    expect(paginateCase("dual-dialogue").dualDialogues).toEqual([
      { left: 1, right: 3, end: 5, leftRows: 2, rightRows: 3 },
      { left: 6, right: 8, end: 10, leftRows: 3, rightRows: 4 },
    ]);
  });

  it("wraps a sharp s as typed even when the format is upper case", () => {
    const heading = { type: "scene_heading", text: `ext. ${"ß".repeat(56)}` } as const;
    expect(paginateScript([heading, ...oneLiners(1)], "letter").elementStarts[1]).toEqual({
      page: 0,
      row: 2,
    });
  });
});
