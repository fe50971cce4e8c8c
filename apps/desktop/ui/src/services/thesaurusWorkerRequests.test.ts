import { existsSync, readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { describe, expect, it } from "vitest";
import { englishBaseForms } from "./englishBaseForms";
import { normalizeEncodingName } from "./thesaurusText";
import { loadThesaurus, thesaurusRequestHandler } from "./thesaurusWorkerRequests";

const utf8 = (text: string) => new TextEncoder().encode(text);
const latin1 = (text: string) => Uint8Array.from(text, (c) => c.charCodeAt(0));

const sample = [
  "UTF-8",
  "hague|1",
  "(noun)|plain hague",
  "Hague|2",
  "(noun)|The Hague|city (generic term)",
  "(-)| |",
  "broken|many",
  "study|1",
  "(noun)|survey|report (related term) ",
  "happy|1",
  "(adj)|glad|unhappy (antonym)",
  "",
].join("\r\n");

describe("thesaurus worker", () => {
  it("answers a look-up before any load with an error", async () => {
    const answer = thesaurusRequestHandler();
    expect(await answer({ type: "lookup", id: 3, word: "x" })).toEqual({
      id: 3,
      error: "No thesaurus loaded",
    });
  });

  it("puts the entry written exactly as asked first, with notes and parts of speech", async () => {
    const thesaurus = await loadThesaurus(utf8(sample), false);
    expect(thesaurus.lookup(" Hague ")).toEqual({
      word: "Hague",
      meanings: [
        {
          partOfSpeech: "noun",
          synonyms: [{ text: "The Hague" }, { text: "city", note: "generic term" }],
        },
        { partOfSpeech: "noun", synonyms: [{ text: "plain hague" }] },
      ],
    });
    expect(thesaurus.lookup("hague")?.word).toBe("hague");
  });

  it("skips a headword line without a count and reads the next line as a headword", async () => {
    const thesaurus = await loadThesaurus(utf8(sample), false);
    expect(thesaurus.lookup("broken")).toBeNull();
    expect(thesaurus.lookup("study")?.meanings[0]?.synonyms[1]).toEqual({
      text: "report",
      note: "related term",
    });
  });

  it("finds base forms only for the English thesaurus", async () => {
    const english = await loadThesaurus(utf8(sample), true);
    const other = await loadThesaurus(utf8(sample), false);
    expect(english.lookup("studies")?.word).toBe("study");
    expect(english.lookup("happier\u2019s")).toBeNull();
    expect(english.lookup("happier")?.word).toBe("happy");
    expect(other.lookup("studies")).toBeNull();
  });

  it.each([
    ["ISO8859-1", "iso-8859-1"],
    ["\uFEFF iso-8859-15 ", "iso-8859-15"],
    ["cp1251", "windows-1251"],
    ["WINDOWS1250", "windows-1250"],
    ["", "utf-8"],
    ["KOI8-R", "koi8-r"],
  ])("names the encoding %j %s", (name, expected) => {
    expect(normalizeEncodingName(name)).toBe(expected);
  });

  it.each([
    ["ISO-8859-1 named as ISO8859-1", latin1("ISO8859-1\ncaf\u00e9|1\n(noun)|bistro\n")],
    ["UTF-8 under an unknown name", utf8("X-NOBODY\ncaf\u00e9|1\n(noun)|bistro\n")],
    ["UTF-8 under an empty first line", utf8("\ncaf\u00e9|1\n(noun)|bistro\n")],
  ])("decodes %s", async (_name, data) => {
    expect((await loadThesaurus(data, false)).lookup("CAF\u00c9")?.word).toBe("caf\u00e9");
  });

  it("gives the same answers for the gzip-compressed file", async () => {
    const plain = await loadThesaurus(utf8(sample), true);
    const packed = await loadThesaurus(gzipSync(utf8(sample)), true);
    for (const word of ["Hague", "studies", "happy", "nothing"]) {
      expect(packed.lookup(word)).toEqual(plain.lookup(word));
    }
  });

  it.each([
    ["gzip magic before no gzip data", Uint8Array.of(0x1f, 0x8b, 1, 2, 3), "could not decompress"],
    ["a count of 10^9", utf8("UTF-8\nword|1000000000\n(noun)|a\n"), "is damaged"],
  ])("fails the load of %s, and every later look-up with it", async (_name, data, reason) => {
    const answer = thesaurusRequestHandler();
    const buffer = data.slice().buffer;
    const load = await answer({ type: "load", id: 1, data: buffer, english: false });
    expect(load.error).toContain(reason);
    expect(await answer({ type: "lookup", id: 2, word: "word" })).toEqual({
      id: 2,
      error: load.error,
    });
  });

  it.each([
    ["running", ["runn", "runne", "run"]],
    ["studies", ["study", "studi", "studie"]],
    ["happier", ["happi", "happie", "happy"]],
    ["quickly", ["quick"]],
    ["margot's", ["margot", "margot'"]],
  ])("lists the base forms of %s", (word, expected) => {
    expect(englishBaseForms(word)).toEqual(expected);
  });

  const builtIn = "/usr/share/mythes/th_en_US_v2.dat";
  it.skipIf(!existsSync(builtIn))("looks up base forms in the English thesaurus", async () => {
    const thesaurus = await loadThesaurus(gzipSync(readFileSync(builtIn)), true);
    expect(thesaurus.lookup("studies")?.word).toBe("study");
    expect(thesaurus.lookup("happier")?.word).toBe("happy");
    expect(thesaurus.lookup("ran")).toBeNull();
  });
});
