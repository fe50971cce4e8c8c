import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  bandHasNoText,
  continuationsOf,
  documentFieldValues,
  fillBandPlaceholders,
  formatPageNumber,
  isBandEmpty,
  linesPerPage,
  makePageBandResolver,
  marginsOf,
  pageBandTexts,
  paginationOptions,
  sceneNumberDisplayOf,
  validateMargins,
  withContinuations,
  withMargins,
  withPageBand,
  withPageNumberFormat,
  withWholeSentences,
  type BandContext,
  type BandTexts,
} from "./pageBands";
import type {
  DocumentSettings,
  PageBand,
  PageMargins,
  PageNumberStyle,
  PageSize,
} from "./settings";

const table = loadCaseTable<{
  band_texts: {
    id: string;
    settings: Omit<DocumentSettings, "page_size">;
    page: number;
    context: BandContext;
    revision_label: string | null;
    expected: BandTexts;
  }[];
  expand: { id: string; text: string; context: BandContext; expected: string }[];
  page_number_styles: { id: string; style: PageNumberStyle; label: string; expected: string }[];
  store_band: {
    id: string;
    key: "header" | "footer";
    settings: DocumentSettings;
    band: PageBand;
    expected: DocumentSettings;
  }[];
  margins: { id: string; margins: PageMargins; expected: string | null }[];
  rows: { id: string; page_size: PageSize; margins: PageMargins | null; expected: number }[];
}>("page_bands.json");

const letter: DocumentSettings = { page_size: "letter" };

describe("band texts", () => {
  it.each(table.band_texts)("$id", ({ settings, page, context, revision_label, expected }) => {
    expect(pageBandTexts({ ...letter, ...settings }, page, context, revision_label)).toEqual(
      expected,
    );
  });
  it.each(table.expand)("placeholders: $id", ({ text, context, expected }) => {
    expect(fillBandPlaceholders(text, context)).toBe(expected);
  });
  it.each(table.page_number_styles)("page number: $id", ({ style, label, expected }) => {
    expect(formatPageNumber(style, label)).toBe(expected);
  });
  it("resolves bands for the page view without a revision", () => {
    const settings: DocumentSettings = {
      ...letter,
      header: { left: "{title} {revision}", right: "{page}/{pages}" },
    };
    const values = documentFieldValues({
      metadata: { title: "  " },
      title_page: { title: " MY SCRIPT ", authors: [" Jane ", "", "Joe"], date: " 2025-03-14 " },
    });
    expect(values).toEqual({ title: "MY SCRIPT", author: "Jane & Joe", draft: "2025-03-14" });
    expect(makePageBandResolver(settings, values)(2, "1A", 9).header).toEqual({
      left: "MY SCRIPT ",
      center: "",
      right: "1A/9",
    });
    expect(documentFieldValues({}).title).toBe("Untitled Screenplay");
  });
  it("tells empty bands apart", () => {
    expect(isBandEmpty({ left: " ", right: "\n" })).toBe(true);
    expect(bandHasNoText({ left: " " })).toBe(false);
    expect(bandHasNoText({ left: "", first_page: true })).toBe(true);
    expect(isBandEmpty(undefined)).toBe(true);
  });
});

describe("storing page setup", () => {
  it.each(table.store_band)("band: $id", ({ key, settings, band, expected }) => {
    const stored = withPageBand(settings, key, band);
    expect(stored).toEqual(expected);
    for (const text of [stored[key]?.left, stored[key]?.center, stored[key]?.right]) {
      if (text !== undefined) expect(Array.from(text).length).toBeLessThanOrEqual(100);
    }
  });
  it("leaves out default page-number values", () => {
    const withFormat = { ...letter, page_number_format: { style: "word" as const } };
    expect(withPageNumberFormat(withFormat, { position: "top_right", style: "period" })).toEqual(
      letter,
    );
    expect(withPageNumberFormat(letter, { position: "bottom_center", style: "period" })).toEqual({
      ...letter,
      page_number_format: { position: "bottom_center" },
    });
  });
  it("stores margins and continuations only when they differ", () => {
    const margins = { top: 1, bottom: 1, header: 0.5, footer: 0.5 };
    expect(withMargins({ ...letter, margins: { top: 2 } }, margins)).toEqual(letter);
    expect(withMargins(letter, { ...margins, top: 1.5 }).margins).toEqual({ ...margins, top: 1.5 });
    expect(marginsOf({ ...letter, margins: { top: 1.5 } })).toEqual({ ...margins, top: 1.5 });
    const continuations = { returning_speaker: true, split_speeches: true, split_scenes: false };
    expect(
      withContinuations({ ...letter, continuations: { split_scenes: true } }, continuations),
    ).toEqual(letter);
    expect(
      withContinuations(letter, { ...continuations, split_scenes: true }).continuations,
    ).toEqual({
      ...continuations,
      split_scenes: true,
    });
    expect(continuationsOf({ ...letter, continuations: { returning_speaker: false } })).toEqual({
      ...continuations,
      returning_speaker: false,
    });
    expect(withWholeSentences({ ...letter, whole_sentences: false }, true)).toEqual(letter);
    expect(withWholeSentences(letter, false)).toEqual({ ...letter, whole_sentences: false });
  });
  it("reads records over their defaults", () => {
    expect(sceneNumberDisplayOf({ ...letter, scene_number_display: { right: false } })).toEqual({
      left: true,
      right: false,
      left_position: 0.75,
      right_position: 7.375,
    });
    expect(
      paginationOptions({ ...letter, whole_sentences: false, margins: { bottom: 2 } }),
    ).toEqual({
      returning_speaker: true,
      split_speeches: true,
      split_scenes: false,
      whole_sentences: false,
      margins: { top: 1, bottom: 2, header: 0.5, footer: 0.5 },
    });
  });
});

describe("margins", () => {
  it.each(table.margins)("check: $id", ({ margins, expected }) => {
    expect(validateMargins(margins)).toBe(expected);
  });
  it.each(table.rows)("rows: $id", ({ page_size, margins, expected }) => {
    expect(linesPerPage(page_size, margins ?? undefined)).toBe(expected);
  });
});
