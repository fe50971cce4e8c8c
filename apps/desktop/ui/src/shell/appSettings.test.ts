import { afterEach, describe, expect, it } from "vitest";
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
