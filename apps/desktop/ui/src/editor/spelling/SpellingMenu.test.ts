import { describe, expect, it } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { mountView } from "../../../tests/support/editorTestView";
import { spellCheckPlugin } from "./spellCheckPlugin";
import { MemorySpellingService } from "../../services/memorySpellingService";
import { misspeltEntries, openSpellingMenu, plainEntries } from "./SpellingMenu";

fakeLayout();

describe("the spelling menu", () => {
  const labels = (entries: ReturnType<typeof plainEntries>) =>
    entries.map((e) => (e.kind === "item" ? e.label : e.kind === "separator" ? "-" : e.text));

  it("lists suggestions in the word's case, Ignore and Add to Dictionary", async () => {
    const service = new MemorySpellingService([], { wrold: ["world", "wold"] });
    const view = mountView(
      [["action", "WROLD"]],
      [spellCheckPlugin({ service, enabled: () => true })],
    );
    const request = {
      view,
      point: { x: 0, y: 0 },
      word: { word: "WROLD", from: 1, to: 6 },
      misspelt: true,
      service,
    };
    expect(labels(misspeltEntries(request, ["world"]))).toEqual([
      "WORLD",
      "-",
      "Ignore",
      "Add to Dictionary",
      "-",
      "Cut",
      "Copy",
      "Paste",
      "-",
      "Select All",
    ]);
    openSpellingMenu(request);
    const menu = document.querySelector<HTMLElement>(".tovik-check-menu")!;
    expect(menu.getAttribute("aria-label")).toBe("TovikCheck: WROLD");
    await Promise.resolve();
    await Promise.resolve();
    const first = menu.querySelector<HTMLElement>(".tovik-check-menu__suggestion.is-selected")!;
    expect(first.textContent).toBe("WORLD");
    first.click();
    expect(view.state.doc.textContent).toBe("WORLD");
    expect(document.querySelector(".tovik-check-menu")).toBe(null);
    view.destroy();
  });

  it("offers at most six synonyms and disables Cut and Copy with an empty selection", () => {
    const service = new MemorySpellingService([]);
    const view = mountView([["action", "big"]], []);
    const request = {
      view,
      point: { x: 0, y: 0 },
      word: { word: "Big", from: 1, to: 4 },
      misspelt: false,
      service,
      synonyms: () => Promise.resolve([]),
    };
    const entries = plainEntries(request, ["a", "b", "c", "d", "e", "f", "g"]);
    expect(labels(entries).slice(0, 7)).toEqual(["A", "B", "C", "D", "E", "F", "-"]);
    expect(
      entries
        .filter((e) => e.kind === "item" && e.disabled)
        .map((e) => e.kind === "item" && e.label),
    ).toEqual(["Cut", "Copy"]);
    expect(labels(plainEntries(request, []))[0]).toBe("No synonyms found");
    view.destroy();
  });
});
