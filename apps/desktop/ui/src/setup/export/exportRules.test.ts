import { describe, expect, it } from "vitest";
import { buildExportOptions, indexCardRequests, type IndexCardScene } from "./buildExportOptions";
import {
  defaultExportChoice,
  fitExportChoice,
  type ExportChoice,
  type ExportSummary,
} from "./exportChoice";
import { exportContentName, exportFileName } from "./exportFileNames";
import { exportChoiceFrom } from "./exportPrefs";
import { cleanWatermarkText, withWatermark } from "./watermarkText";

const choice = (change: Partial<ExportChoice> = {}): ExportChoice => ({
  ...defaultExportChoice,
  ...change,
});

describe("stored export preferences", () => {
  it.each<[string, unknown, ExportChoice]>([
    [
      "unknown values fall back field by field",
      { format: "docx", content: "script", titlePage: "yes" },
      choice(),
    ],
    [
      "valid values are kept and unknown keys dropped",
      { format: "fountain", content: "cast_list", castList: true, watermark: false, extra: 1 },
      choice({ format: "fountain", content: "cast_list", castList: true, watermark: false }),
    ],
    [
      "only a stored true survives for the optional flags",
      { revisedOnly: false, breakdownTags: 1 },
      choice(),
    ],
    [
      "true optional flags",
      { revisedOnly: true, breakdownTags: true },
      choice({ revisedOnly: true, breakdownTags: true }),
    ],
    ["not an object", ["pdf"], choice()],
    ["nothing stored", undefined, choice()],
  ])("%s", (_name, stored, expected) => {
    expect(exportChoiceFrom(stored)).toStrictEqual(expected);
  });
});

describe("export file names", () => {
  it.each<[Partial<ExportChoice>, string]>([
    [{}, "Heist.pdf"],
    [{ breakdownTags: true }, "Heist - Tagged Script.pdf"],
    [{ content: "index_cards" }, "Heist - Index Cards.pdf"],
    [{ content: "index_cards", breakdownTags: true }, "Heist - Index Cards.pdf"],
    [{ format: "fdx" }, "Heist.fdx"],
    [{ format: "fountain", content: "cast_list" }, "Heist.fountain"],
    [{ format: "txt" }, "Heist.txt"],
    [{ breakdown: {} }, "Heist - Breakdown Sheets.pdf"],
    [{ report: { title: "Scene Report" } }, "Heist - Scene Report.pdf"],
  ])("%j gives %s", (change, expected) => {
    expect(exportFileName("Heist", choice(change))).toBe(expected);
  });

  it("names the content without extension", () => {
    expect(exportContentName("Heist", "cast_list")).toBe("Heist - Cast List");
    expect(exportContentName("Heist", "script", true)).toBe("Heist - Tagged Script");
  });
});

describe("the export request", () => {
  it("sends the script's options for the script only", () => {
    const script = choice({ revisedOnly: true, breakdownTags: true, castList: true });
    expect(buildExportOptions(script, [], true)).toStrictEqual({
      content: "script",
      titlePage: true,
      castList: true,
      watermark: true,
      indexCards: [],
      revisedOnly: true,
      breakdownTags: true,
    });
    expect(buildExportOptions({ ...script, content: "title_page" }, [], true)).toStrictEqual({
      content: "title_page",
      titlePage: false,
      castList: false,
      watermark: true,
      indexCards: [],
    });
  });

  it("sends no watermark when the document has no watermark text", () => {
    expect(buildExportOptions(choice({ watermark: true }), [], false).watermark).toBe(false);
    const report = buildExportOptions(choice({ report: { title: "R" } }), [], false);
    expect(report).toMatchObject({ content: "report", watermark: false, report: { title: "R" } });
  });

  it("turns breakdown sheets into their own content without options", () => {
    const request = buildExportOptions(
      choice({ breakdown: { sheets: [] }, revisedOnly: true }),
      [],
      true,
    );
    expect(request).toStrictEqual({
      content: "breakdown",
      titlePage: false,
      castList: false,
      watermark: false,
      indexCards: [],
      breakdown: { sheets: [] },
    });
  });

  const scene = (change: Partial<IndexCardScene>): IndexCardScene => ({
    number: null,
    heading: "INT. VAULT - NIGHT",
    synopsis: "",
    preview: "The door swings open.",
    characters: ["MAE"],
    startPage: 4,
    eighths: 9,
    ...change,
  });

  it("writes one index card per scene with its page and length", () => {
    const cards = indexCardRequests([
      scene({}),
      scene({
        number: "7A",
        heading: "  ",
        synopsis: " Mae waits. ",
        color: "#ff0000",
        eighths: 8,
      }),
      scene({ startPage: 1, eighths: 7 }),
      scene({ startPage: 3, eighths: 11 }),
    ]);
    expect(cards[0]).toStrictEqual({
      number: "1",
      heading: "INT. VAULT - NIGHT",
      synopsis: "The door swings open.",
      characters: ["MAE"],
      details: "Page 4 · 1 1/8 pages",
    });
    expect(Object.keys(cards[1]!)).toEqual([
      "number",
      "heading",
      "synopsis",
      "color",
      "characters",
      "details",
    ]);
    expect(cards[1]).toMatchObject({
      number: "7A",
      heading: "Untitled scene",
      synopsis: "Mae waits.",
    });
    expect(cards.map((card) => card.details)).toEqual([
      "Page 4 · 1 1/8 pages",
      "Page 4 · 1 page",
      "Page 1 · 7/8 page",
      "Page 3 · 1 3/8 pages",
    ]);
    const request = buildExportOptions(choice({ content: "index_cards" }), [scene({})], true);
    expect(request.indexCards).toHaveLength(1);
    expect(buildExportOptions(choice(), [scene({})], true).indexCards).toEqual([]);
  });
});

describe("the watermark text", () => {
  it.each([
    ["x".repeat(100), "x".repeat(80)],
    ["  a\u0007b\n\nc  ", "a b c"],
    ["a\u0085\u00a0b\u009fc", "a b c"],
    ["😀".repeat(81), "😀".repeat(80)],
    [`${"y".repeat(79)} z`, "y".repeat(79)],
    ["    ", ""],
  ])("%j becomes %j", (text, expected) => {
    expect(cleanWatermarkText(text)).toBe(expected);
  });

  it("stores the cleaned text, or removes the key", () => {
    const settings = { page_size: "letter" as const, watermark: "OLD" };
    expect(withWatermark(settings, "  Mae  Ray ")).toStrictEqual({
      page_size: "letter",
      watermark: "Mae Ray",
    });
    expect(withWatermark(settings, "   ")).toStrictEqual({ page_size: "letter" });
  });
});

describe("fitting a choice to the screenplay", () => {
  const summary: ExportSummary = {
    pages: 3,
    hasTitlePage: false,
    cards: 0,
    beats: 0,
    cast: 0,
    revised: false,
    tagged: false,
    watermark: "",
    baseName: "Heist",
    exportsFolder: null,
  };

  it("falls back to the script for a content the screenplay lacks and drops tags", () => {
    const fitted = fitExportChoice(choice({ content: "cast_list", breakdownTags: true }), summary);
    expect(fitted).toStrictEqual(choice());
    const kept = fitExportChoice(choice({ content: "cast_list", breakdownTags: true }), {
      ...summary,
      cast: 2,
      tagged: true,
    });
    expect(kept).toStrictEqual(choice({ content: "cast_list", breakdownTags: true }));
  });
});
