import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  allElementFormats,
  defaultElementFormat,
  elementFormatCssVars,
  elementFormatOverrides,
  formatColumns,
  formatDiffersFromDefault,
  resolveElementFormat,
  withElementFormats,
  wrapLimit,
  type ElementFormat,
  type ElementFormatSettings,
  type ResolvedElementFormat,
} from "./elementFormats";
import type { ElementType } from "./elementTypes";

interface FormatCase {
  id: string;
  page_size: "letter" | "a4";
  type: ElementType;
  override?: ElementFormat;
  expected: ResolvedElementFormat;
  columns?: number;
}

const formats = loadCaseTable<{
  defaults: FormatCase[];
  overrides: FormatCase[];
  columns: {
    id: string;
    left_indent: number;
    right_indent: number;
    columns: number;
    wrap_limit: number;
  }[];
}>("element_formats.json");

const cssCases = loadCaseTable<{
  cases: {
    id: string;
    settings: ElementFormatSettings;
    expected: Record<string, string>;
    absent: string[];
    count: number;
  }[];
}>("css_vars.json").cases;

const byId = <T extends { id: string }>(rows: T[]) => rows.map((row) => [row.id, row] as const);

describe("built-in formats", () => {
  it.each(byId(formats.defaults))("%s", (_id, row) => {
    // toStrictEqual compares numbers exactly: both sides must hit the same indents.
    expect(defaultElementFormat(row.type, row.page_size)).toStrictEqual(row.expected);
    expect(resolveElementFormat({ page_size: row.page_size }, row.type)).toStrictEqual(
      row.expected,
    );
    expect(formatColumns(row.expected)).toBe(row.columns);
  });

  it("resolves all fourteen at once", () => {
    const all = allElementFormats({ page_size: "a4" });
    expect(Object.keys(all)).toHaveLength(14);
    expect(all.transition.left_indent).toBe(4.867777777777777);
  });
});

describe("resolving overrides", () => {
  it.each(byId(formats.overrides))("%s", (_id, row) => {
    const settings = { page_size: row.page_size, element_formats: { [row.type]: row.override } };
    expect(resolveElementFormat(settings, row.type)).toStrictEqual(row.expected);
  });

  it("treats values of the wrong kind as absent", () => {
    const settings = {
      page_size: "letter",
      element_formats: { action: { left_indent: "2", bold: 1, next_element: "Action" } },
    } as unknown as ElementFormatSettings;
    expect(resolveElementFormat(settings, "action")).toStrictEqual(
      defaultElementFormat("action", "letter"),
    );
  });
});

describe("columns", () => {
  it.each(byId(formats.columns))("%s", (_id, row) => {
    const columns = formatColumns(row);
    expect([columns, wrapLimit(columns)]).toEqual([row.columns, row.wrap_limit]);
  });
});

describe("stored overrides", () => {
  const dialogue = defaultElementFormat("dialogue", "letter");

  type Row = [
    string,
    ResolvedElementFormat,
    ElementFormat | undefined,
    ElementFormat | undefined,
    boolean,
  ];
  it.each<Row>([
    ["equal to the built-in format", dialogue, undefined, undefined, false],
    [
      "a difference below 1e-9",
      { ...dialogue, left_indent: 2.5000000001 },
      undefined,
      undefined,
      false,
    ],
    [
      "changed keys only",
      { ...dialogue, bold: true, right_indent: 6.5 },
      undefined,
      { right_indent: 6.5, bold: true },
      true,
    ],
    [
      "undeclared keys carried over",
      dialogue,
      { x_fdx: { a: 1 }, bold: true },
      { x_fdx: { a: 1 } },
      false,
    ],
    [
      "stored format keys replaced",
      { ...dialogue, italic: true },
      { italic: false, space_before: 3 },
      { italic: true },
      true,
    ],
  ])("%s", (_id, format, stored, expected, differs) => {
    expect(elementFormatOverrides(format, "dialogue", "letter", stored)).toStrictEqual(expected);
    expect(formatDiffersFromDefault(format, "dialogue", "letter")).toBe(differs);
  });

  it("keeps only overrides with keys and drops the map when none is left", () => {
    const settings = {
      page_size: "letter" as const,
      language: "en",
      element_formats: { shot: { bold: false } },
    };
    expect(withElementFormats(settings, { action: { bold: true }, dialogue: {} })).toStrictEqual({
      page_size: "letter",
      language: "en",
      element_formats: { action: { bold: true } },
    });
    expect(withElementFormats(settings, { dialogue: {}, action: undefined })).toStrictEqual({
      page_size: "letter",
      language: "en",
    });
    expect(settings.element_formats).toStrictEqual({ shot: { bold: false } });
  });
});

describe("style properties of the editor page", () => {
  it.each(byId(cssCases))("%s", (_id, row) => {
    const vars = elementFormatCssVars(row.settings);
    expect(vars).toMatchObject(row.expected);
    for (const name of row.absent) expect(vars).not.toHaveProperty([name]);
    expect(Object.keys(vars)).toHaveLength(row.count);
  });
});
