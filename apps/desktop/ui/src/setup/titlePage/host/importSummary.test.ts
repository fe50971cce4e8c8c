import { describe, expect, it, vi } from "vitest";
import { createEmptyDocument, newElement } from "../../../model/document";
import type { DictionaryService } from "../../../services/dictionaryService";
import { importLanguageNotice } from "../../fdxImport/languageNotice";
import { ImportSummaryStore, scriptLanguageCatalogue } from "./importSummary";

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

describe("installing the detected language from the summary", () => {
  // A French script, imported where French can be installed; `installs` says whether the
  // installer succeeds.
  const frenchImport = (installs: boolean) => {
    let installed = false;
    const dictionaries = {
      getSnapshot: () => ({
        installed: new Set<string>(),
        busy: new Map(),
        errors: new Map(installs ? [] : [["dictionary-fr", "Could not install French: offline"]]),
        canInstall: true,
      }),
      install: vi.fn(async () => {
        installed = installs;
      }),
      isAvailable: () => installed,
    } as unknown as DictionaryService;
    const summaries = new ImportSummaryStore(dictionaries);
    const document = createEmptyDocument("Voyage");
    document.project.elements = [
      newElement(
        "dialogue",
        "Je ne sais pas, mais il est là et nous avons dit que c'est très bien pour toi et moi, " +
          "oui, avec le chat qui est dans la maison de la rue.",
      ),
    ];
    const opened = summaries.prepare(
      {
        document,
        report: {
          kept: [],
          changed: [],
          title_page_as_written: false,
          page_size_assumed: false,
        },
        name: "Voyage",
      },
      "/w/Voyage.fdx",
    );
    return { summaries, dictionaries, opened };
  };

  it("installs, then sets the language and says so", async () => {
    const { summaries, opened } = frenchImport(true);
    expect(opened.project.settings.language).toBe("en");
    expect(summaries.get()?.language).toMatchObject({
      kind: "install",
      id: "fr",
      canInstall: true,
    });
    const use = vi.fn();
    const installing = summaries.install("fr", use);
    expect(summaries.get()?.language).toMatchObject({ state: "installing" });
    await installing;
    expect(summaries.get()?.language).toEqual({ kind: "set", name: "French" });
    expect(use).toHaveBeenCalledWith("fr", "French");
  });

  it("shows the installer's error and sets nothing when it fails", async () => {
    const { summaries } = frenchImport(false);
    const use = vi.fn();
    await summaries.install("fr", use);
    expect(summaries.get()?.language).toMatchObject({
      kind: "install",
      state: "error",
      error: "Could not install French: offline",
    });
    expect(use).not.toHaveBeenCalled();
  });
});
