import { afterEach, describe, expect, it, vi } from "vitest";
import {
  createAppSettingsStore,
  defaultAppSettings,
  editorCapitals,
  loadAppSettings,
} from "./appSettings";
import { storageKeys } from "./storage";

afterEach(() => localStorage.clear());

const store = (text: string) => localStorage.setItem(storageKeys.settings, text);

describe("loadAppSettings", () => {
  it.each([
    ["nothing stored", null, {}],
    ["text that is not JSON", "{autosave:", {}],
    ["an array", "[]", {}],
    [
      "valid values",
      JSON.stringify({
        autosave: "5min",
        newScriptLanguage: "da",
        capitalizeI: false,
        capitalizeSentences: false,
        displayName: "Mara",
        cursorColor: "#A1b2C3",
      }),
      {
        autosave: "5min",
        newScriptLanguage: "da",
        capitalizeI: false,
        capitalizeSentences: false,
        displayName: "Mara",
        cursorColor: "#A1b2C3",
      },
    ],
    [
      "invalid values, each falling back alone",
      JSON.stringify({
        autosave: "2min",
        newScriptLanguage: "",
        capitalizeI: "no",
        capitalizeSentences: 0,
        displayName: 7,
        cursorColor: "red",
        unknown: 1,
      }),
      {},
    ],
    [
      "a display name over 40 characters",
      JSON.stringify({ displayName: "x".repeat(45) }),
      {
        displayName: "x".repeat(40),
      },
    ],
  ])("reads %s", (_, stored, expected) => {
    if (stored !== null) store(stored);
    expect(loadAppSettings()).toEqual({ ...defaultAppSettings, ...expected });
  });
});

describe("the settings store", () => {
  it("reads storage once, and saves the whole merged record on update", () => {
    store(JSON.stringify({ autosave: "off" }));
    const settings = createAppSettingsStore();
    const seen: string[] = [];
    settings.subscribe(() => seen.push(settings.get().autosave));
    expect(settings.get().autosave).toBe("off");
    store(JSON.stringify({ autosave: "1min" }));
    expect(settings.get().autosave).toBe("off");
    settings.update({ capitalizeI: false });
    expect(JSON.parse(localStorage.getItem(storageKeys.settings)!)).toEqual({
      ...defaultAppSettings,
      autosave: "off",
      capitalizeI: false,
    });
    expect(seen).toEqual(["off"]);
  });
});

describe("stored settings with wrong values and unknown keys", () => {
  it("falls back key by key, cuts the name, and the next save drops the unknown key", () => {
    const name = "n".repeat(50);
    store(JSON.stringify({ autosave: "2min", cursorColor: "red", displayName: name, x: 1 }));
    const settings = createAppSettingsStore();
    expect(settings.get()).toEqual({
      ...defaultAppSettings,
      autosave: "pause",
      cursorColor: "",
      displayName: name.slice(0, 40),
    });
    settings.update({ capitalizeI: false });
    const saved = JSON.parse(localStorage.getItem(storageKeys.settings)!) as object;
    expect(saved).not.toHaveProperty("x");
    expect(Object.keys(saved)).toEqual(Object.keys(defaultAppSettings));
  });

  it("keeps a change for the run when storage refuses to save it", () => {
    const settings = createAppSettingsStore();
    const refuse = vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    try {
      settings.update({ autosave: "1min" });
    } finally {
      refuse.mockRestore();
    }
    expect(settings.get().autosave).toBe("1min");
    expect(localStorage.getItem(storageKeys.settings)).toBeNull();
    expect(createAppSettingsStore().get().autosave).toBe("pause");
  });
});

describe("editorCapitals", () => {
  it.each([
    ["en", true],
    ["EN-gb", true],
    [undefined, true],
    ["enx", false],
    ["da", false],
  ])("gives the lone I for language %s: %s", (language, capitalizeI) => {
    expect(editorCapitals(defaultAppSettings, language)).toEqual({
      capitalizeI,
      capitalizeSentences: true,
    });
  });
});
