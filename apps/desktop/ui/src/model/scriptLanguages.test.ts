import { describe, expect, it } from "vitest";
import {
  findLanguage,
  languageCatalogue,
  languageDisplayName,
  systemEnglishVariant,
} from "./scriptLanguages";

describe("the language catalogue", () => {
  it("holds 37 rows with unique ids and unique dictionaries", () => {
    expect(languageCatalogue).toHaveLength(37);
    expect(new Set(languageCatalogue.map((row) => row.id.toLowerCase())).size).toBe(37);
    expect(new Set(languageCatalogue.map((row) => row.dictionary)).size).toBe(37);
    expect(languageCatalogue.filter((row) => !row.thesaurus)).toHaveLength(9);
  });

  it.each([
    [" EN-gb ", "en-GB"],
    ["fr-CA", "fr"],
    ["fr", "fr"],
    ["pt", "pt-BR"],
    ["pt-AO", "pt-BR"],
    ["pt-PT", "pt-PT"],
    ["no", "nb"],
    ["no-NO", "nb"],
    ["nn-NO", "nn"],
    ["es-AR", "es"],
    ["de-CH", "de-CH"],
    ["de-CH-1996", "de"],
  ])("finds %j as %s", (tag, id) => {
    expect(findLanguage(tag, "en-US").id).toBe(id);
  });

  it.each([[undefined], [""], ["en"], ["en-NZ"], ["zh-CN"], ["sr"]])(
    "takes the system's English variant for %j",
    (tag) => {
      expect(findLanguage(tag, "en-IE").id).toBe("en-GB");
      expect(findLanguage(tag, "de-DE").id).toBe("en-US");
    },
  );

  it.each([
    ["en-IE", "en-GB"],
    ["en-IN", "en-GB"],
    ["en-za", "en-ZA"],
    ["en", "en-US"],
    ["en-GBX", "en-US"],
    ["en-GB_x", "en-US"],
    ["fr-FR", "en-US"],
  ])("picks the English variant for a %s system", (tag, id) => {
    expect(systemEnglishVariant(tag)).toBe(id);
  });

  it("lists a language by its English name, with its own name when that differs", () => {
    expect(languageDisplayName(findLanguage("el"))).toBe("Greek (Ελληνικά)");
    expect(languageDisplayName(findLanguage("en-GB"))).toBe("English (UK)");
  });
});
