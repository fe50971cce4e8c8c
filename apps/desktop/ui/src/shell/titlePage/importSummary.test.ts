import { describe, expect, it } from "vitest";
import { importLanguageNotice } from "../../setup/fdxImport/languageNotice";
import { scriptLanguageCatalogue } from "./importSummary";

describe("the script-language catalogue behind the import notice", () => {
  it.each([
    // id, installed packages, label, dictionary at hand
    ["en-GB", [], "English (UK)", true],
    ["fr", [], "French", false],
    ["fr", ["dictionary-fr"], "French", true],
    ["pt", ["dictionary-pt"], "Portuguese (Brazil)", true],
    ["DE-at", ["dictionary-de"], "German (Austria)", false],
    ["fi", ["dictionary-fi"], null, false],
  ])("%s with %j", (id, installed, label, available) => {
    const catalogue = scriptLanguageCatalogue(installed);
    expect(catalogue.label(id)).toBe(label);
    expect(catalogue.available(id)).toBe(available);
  });

  it("sets an installed language and names the current one from the catalogue", () => {
    const french = { id: "fr", name: "French" };
    expect(importLanguageNotice(french, "en", scriptLanguageCatalogue(["dictionary-fr"]))).toEqual({
      notice: { kind: "set", name: "French" },
      setLanguage: "fr",
    });
    const finnish = { id: null, name: "Finnish" };
    const missing = importLanguageNotice(finnish, "es-MX", scriptLanguageCatalogue([]));
    expect(missing.notice).toEqual({
      kind: "missing",
      name: "Finnish",
      current: "Spanish (Mexico)",
    });
  });
});
