/// <reference types="node" />
// The pagination corpus: each screenplay file must paginate exactly as its expected dump, the
// same file the native paginator is held to. A case whose rule differs between the sides on
// purpose (UTF-16 positions, the sharp s) has its own "expected-ui" dump here.
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { BrevaneDocument } from "../model/document";
import { paginationDump, paginationInputOf, type PaginationDump } from "./dump";

const corpus = resolve(
  import.meta.dirname,
  "../../../../../tests/fixtures/shared/pagination/corpus",
);
const cases = readdirSync(corpus)
  .filter((name) => name.endsWith(".brevane"))
  .map((name) => name.slice(0, -".brevane".length))
  .sort();

const read = <T>(name: string): T => JSON.parse(readFileSync(resolve(corpus, name), "utf8")) as T;

describe("pagination corpus", () => {
  it("holds at least fifteen cases", () => {
    expect(cases.length).toBeGreaterThanOrEqual(15);
  });

  it.each(cases)("%s", (name) => {
    const document = read<BrevaneDocument>(`${name}.brevane`);
    const uiExpected = `${name}.expected-ui.json`;
    const expected = read<PaginationDump>(
      existsSync(resolve(corpus, uiExpected)) ? uiExpected : `${name}.expected.json`,
    );
    const dump = paginationDump(paginationInputOf(document));
    expect(dump.rows_per_page).toBe(expected.rows_per_page);
    expect(dump.pages.map((page) => page.label)).toEqual(expected.pages.map((page) => page.label));
    dump.pages.forEach((page, p) => {
      expect(page.lines, `page ${p + 1}`).toEqual(expected.pages[p]!.lines);
    });
  });
});
