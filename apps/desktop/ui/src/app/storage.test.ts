import { afterEach, describe, expect, it, vi } from "vitest";
import {
  readStoredJson,
  readStoredText,
  storageKeys,
  withStoredFields,
  writeStoredJson,
  writeStoredText,
} from "./storage";

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("storage keys", () => {
  it("are fifteen distinct 'brevane.' names of hyphenated lower-case words", () => {
    const keys = Object.values(storageKeys);
    expect(new Set(keys).size).toBe(15);
    for (const key of keys) expect(key).toMatch(/^brevane\.[a-z]+(-[a-z]+)*$/);
  });
});

describe("guarded access", () => {
  it("reads back what it wrote", () => {
    writeStoredText(storageKeys.userGuideArticle, "title-page");
    writeStoredJson(storageKeys.homePrefs, { sort: "name", grid: true });
    expect(readStoredText(storageKeys.userGuideArticle)).toBe("title-page");
    expect(readStoredJson(storageKeys.homePrefs)).toEqual({ sort: "name", grid: true });
  });

  it.each([
    ["a missing value", () => {}],
    ["text that is not JSON", () => localStorage.setItem(storageKeys.homePrefs, "{sort:")],
  ])("reads %s as undefined JSON", (_, arrange) => {
    arrange();
    expect(readStoredJson(storageKeys.homePrefs)).toBeUndefined();
  });

  it.each([
    ["throwing storage", () => vi.spyOn(Storage.prototype, "getItem").mockImplementation(fail)],
    [
      "storage that cannot even be reached",
      () => vi.spyOn(window, "localStorage", "get").mockImplementation(fail),
    ],
  ])("with %s, reads give nothing and writes are dropped", (_, arrange) => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(fail);
    arrange();
    expect(readStoredText(storageKeys.theme)).toBeNull();
    expect(readStoredJson(storageKeys.settings)).toBeUndefined();
    expect(() => writeStoredText(storageKeys.theme, "dark")).not.toThrow();
    expect(() => writeStoredJson(storageKeys.settings, {})).not.toThrow();
  });
});

describe("withStoredFields", () => {
  const defaults = { sort: "recent", grid: true, zoom: 1, hidden: [] as string[], extra: { a: 1 } };

  it("takes each stored field of the default's kind and keeps the default for the rest", () => {
    const stored = {
      sort: "name",
      grid: "yes",
      zoom: Number.NaN,
      hidden: ["x"],
      extra: [1],
      unknown: 5,
    };
    expect(withStoredFields(defaults, stored)).toEqual({
      sort: "name",
      grid: true,
      zoom: 1,
      hidden: ["x"],
      extra: { a: 1 },
    });
  });

  it.each([null, 3, "text", ["sort"], undefined])("falls back wholly for %j", (stored) => {
    expect(withStoredFields(defaults, stored)).toEqual(defaults);
  });
});

function fail(): never {
  throw new DOMException("denied", "SecurityError");
}
