/// <reference types="node" />
// The committed name lists hold the rules the dialog and the README promise. Re-deriving them
// byte for byte needs the npm source packages, so that check is a developer step
// (tools/names/README.md); these tests hold the files' format.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gunzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { firstNamesUrl } from "./firstNamesAddress";
import { surnamesUrl } from "./surnamesAddress";

const read = (name: string) => readFileSync(join(import.meta.dirname, "data", name));

/** The gzip header carries no file name and a zero time stamp, so the bytes are reproducible. */
function expectReproducibleGzip(bytes: Buffer) {
  expect([bytes[0], bytes[1], bytes[2]]).toEqual([0x1f, 0x8b, 8]);
  expect(bytes[3]! & 0x08).toBe(0); // FNAME
  expect(bytes.readUInt32LE(4)).toBe(0); // MTIME
}

function rowsOf(name: string): string[] {
  const bytes = read(name);
  expectReproducibleGzip(bytes);
  const text = gunzipSync(bytes).toString("utf8");
  expect(text.endsWith("\n")).toBe(true);
  return text.slice(0, -1).split("\n");
}

describe("the bundled name lists", () => {
  it("are the files the address modules name", () => {
    expect(firstNamesUrl).toMatch(/first-names\.tsv\.gz$/);
    expect(surnamesUrl).toMatch(/surnames\.tsv\.gz$/);
  });

  it("hold about 40,000 unique first names of four well-formed fields", () => {
    const rows = rowsOf("first-names.tsv.gz");
    expect(rows.length).toBeGreaterThan(35_000);
    expect(rows.length).toBeLessThan(45_000);
    const bad: string[] = [];
    const seen = new Set<string>();
    for (const row of rows) {
      const fields = row.split("\t");
      const [name = "", girls, peak, decades] = fields.map((f, i) => (i === 0 ? f : Number(f))) as [
        string,
        number,
        number,
        number,
      ];
      const ok =
        fields.length === 4 &&
        /^[A-Z][a-z]{1,14}$/.test(name) &&
        !seen.has(name) &&
        fields.slice(1).every((f) => /^\d+$/.test(f)) &&
        girls <= 100 &&
        peak <= 14 &&
        decades < 32_768;
      if (!ok) bad.push(row);
      seen.add(name);
    }
    expect(bad.slice(0, 5)).toEqual([]);
  });

  it("hold unique surnames of letters only", () => {
    const rows = rowsOf("surnames.tsv.gz");
    expect(rows.length).toBe(88_799);
    expect(rows.slice(0, 3)).toEqual(["Smith", "Johnson", "Williams"]);
    expect(rows.filter((row) => !/^\p{L}+$/u.test(row)).slice(0, 5)).toEqual([]);
    expect(new Set(rows).size).toBe(rows.length);
  });
});
