import { describe, expect, it } from "vitest";
import { fdxExportMessage } from "../../app/statusTexts";
import { hasImportNotes, isFdxPath } from "./importNotes";
import { importLanguageNotice, type LanguageCatalogue } from "./languageNotice";
import { detectScriptLanguage, sameBaseLanguage } from "./scriptLanguage";

const dialogue = (text: string) => [{ type: "dialogue" as const, text }];
const words = (list: string, count: number) =>
  Array.from({ length: count }, (_, i) => list.split(" ")[i % list.split(" ").length]).join(" ");

describe("detectScriptLanguage", () => {
  it.each([
    ["19 English words", words("the and you that is", 19), null],
    ["20 English words", words("the and you that is", 20), "en-US"],
    ["Cyrillic with ї", "Привіт, як справи? Я їду додому", "uk"],
    ["Bulgarian ъ", "Къщата е голяма и хубава, тъй като съм тук сега", "bg"],
    ["Russian", "Привет, как дела? Это был хороший день", "ru"],
    ["Greek", "Καλημέρα, τι κάνεις σήμερα;", "el"],
    ["Japanese kana among Han", "東京大学の学生です", null],
  ])("%s", (_name, text, id) => {
    const found = detectScriptLanguage(dialogue(text));
    if (_name.startsWith("Japanese")) expect(found).toEqual({ id: null, name: "Japanese" });
    else expect(found?.id ?? null).toBe(id);
  });

  it("ignores other element types and refuses a close second", () => {
    expect(
      detectScriptLanguage([{ type: "scene_heading", text: words("the and", 40) }]),
    ).toBeNull();
    // Words Danish and Norwegian share score evenly; neither leads by 1.25.
    expect(detectScriptLanguage(dialogue(words("og ikke jeg det er", 40)))).toBeNull();
  });
});

describe("the import notice", () => {
  const catalogue: LanguageCatalogue = {
    label: (id) => ({ "en-US": "English (US)", de: "German", fr: "French" })[id] ?? null,
    available: (id) => id === "de" || id === "en-US",
    canInstall: true,
  };
  it.each([
    [null, "en-US", null, null],
    [{ id: "en-US", name: "English" }, "en-GB", null, null],
    [{ id: "de", name: "German" }, "en-US", { kind: "set", name: "German" }, "de"],
    [{ id: "fr", name: "French" }, "en-US", { kind: "install", id: "fr", state: "idle" }, null],
    [
      { id: null, name: "Finnish" },
      "en-US",
      { kind: "missing", name: "Finnish", current: "English (US)" },
      null,
    ],
  ])("%j in a %s script", (detected, current, notice, setLanguage) => {
    const result = importLanguageNotice(detected, current, catalogue);
    if (notice) expect(result.notice).toMatchObject(notice);
    else expect(result.notice).toBeNull();
    expect(result.setLanguage).toBe(setLanguage);
  });

  it("compares base languages and recognises FDX paths and notes", () => {
    expect(sameBaseLanguage("pt-BR", "PT")).toBe(true);
    expect(sameBaseLanguage("nb", "da")).toBe(false);
    expect(isFdxPath("/a/Script.FDX")).toBe(true);
    expect(isFdxPath("/a/fdx.brevane")).toBe(false);
    const nothing = {
      kept: [],
      changed: [],
      title_page_as_written: false,
      page_size_assumed: false,
    };
    expect(hasImportNotes(nothing)).toBe(false);
    expect(hasImportNotes({ ...nothing, title_page_as_written: true })).toBe(true);
    expect(hasImportNotes({ ...nothing, page_size_assumed: true })).toBe(true);
  });

  it("names what an FDX export left out", () => {
    expect(
      fdxExportMessage("Heist.fdx", "Exports", { left_out: ["notes", "tags", "images"] }),
    ).toBe(
      "Exported Heist.fdx to Exports. Not included (Final Draft files have no place for them): notes, tags and images.",
    );
    expect(fdxExportMessage("Heist.fdx", "Exports", { left_out: [] })).toBe(
      "Exported Heist.fdx to Exports.",
    );
  });
});
