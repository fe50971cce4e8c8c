// The writer's own preferences, which belong to this computer and not to a screenplay: one small
// record kept as JSON under "brevane.settings". It is read once, the first time anything asks,
// and from then on this module's record is the current one: autosave, new screenplays, the
// editor's automatic capitals and the Preferences dialog all read and change the same copy.

import { useSyncExternalStore } from "react";
import { readStoredJson, storageKeys, writeStoredJson } from "./storage";

/** When the open screenplay is saved by itself. */
export type AutosaveChoice = "pause" | "1min" | "5min" | "10min" | "off";

/** The autosave choices, in the order the Preferences dialog lists them. */
export const autosaveChoices: readonly AutosaveChoice[] = ["pause", "1min", "5min", "10min", "off"];

/** The application settings; keys in the order they are written. */
export interface AppSettings {
  autosave: AutosaveChoice;
  /** Language id given to new screenplays. */
  newScriptLanguage: string;
  /** A lone "i" becomes "I" as the writer types (English screenplays only). */
  capitalizeI: boolean;
  /** The first letter of a line or sentence becomes a capital as the writer types. */
  capitalizeSentences: boolean;
  /** The writer's name in live sessions, at most 40 characters. */
  displayName: string;
  /** "#rrggbb", or empty for an automatic caret colour in live sessions. */
  cursorColor: string;
}

/** The settings of a computer that has stored none. */
export const defaultAppSettings: Readonly<AppSettings> = Object.freeze({
  autosave: "pause",
  newScriptLanguage: "en",
  capitalizeI: true,
  capitalizeSentences: true,
  displayName: "",
  cursorColor: "",
});

const displayNameLimit = 40;

/**
 * The stored settings, each key taken when it is valid and otherwise its default; no storage,
 * nothing stored or text that is not JSON gives the defaults. Unknown keys are dropped.
 */
export function loadAppSettings(): AppSettings {
  const stored = readStoredJson(storageKeys.settings);
  const record: Record<string, unknown> =
    typeof stored === "object" && stored !== null && !Array.isArray(stored)
      ? (stored as Record<string, unknown>)
      : {};
  const { autosave, newScriptLanguage, capitalizeI, capitalizeSentences } = record;
  const { displayName, cursorColor } = record;
  const defaults = defaultAppSettings;
  return {
    autosave: autosaveChoices.includes(autosave as AutosaveChoice)
      ? (autosave as AutosaveChoice)
      : defaults.autosave,
    newScriptLanguage:
      typeof newScriptLanguage === "string" && newScriptLanguage !== ""
        ? newScriptLanguage
        : defaults.newScriptLanguage,
    capitalizeI: typeof capitalizeI === "boolean" ? capitalizeI : defaults.capitalizeI,
    capitalizeSentences:
      typeof capitalizeSentences === "boolean" ? capitalizeSentences : defaults.capitalizeSentences,
    displayName:
      typeof displayName === "string"
        ? displayName.slice(0, displayNameLimit)
        : defaults.displayName,
    cursorColor:
      typeof cursorColor === "string" && /^#[0-9a-f]{6}$/i.test(cursorColor)
        ? cursorColor
        : defaults.cursorColor,
  };
}

/** Writes the whole record; a storage that refuses is ignored. */
export function saveAppSettings(settings: AppSettings): void {
  writeStoredJson(storageKeys.settings, settings);
}

/** The one current settings record of the run. */
export interface AppSettingsStore {
  get(): AppSettings;
  /** Merges `changes` over the current record, saves it and makes it current. */
  update(changes: Partial<AppSettings>): void;
  subscribe(listener: () => void): () => void;
}

/** A store that loads the stored settings on its first read. */
export function createAppSettingsStore(load = loadAppSettings): AppSettingsStore {
  let current: AppSettings | null = null;
  const listeners = new Set<() => void>();
  const get = () => (current ??= load());
  return {
    get,
    update(changes) {
      // A failed save still changes the record for the rest of the run.
      current = { ...get(), ...changes };
      saveAppSettings(current);
      for (const listener of [...listeners]) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

/** The settings of this run. */
export const appSettings: AppSettingsStore = createAppSettingsStore();

/** The current settings, re-rendering on every change, and the update function. */
export function useAppSettings(
  store: AppSettingsStore = appSettings,
): [AppSettings, AppSettingsStore["update"]] {
  return [useSyncExternalStore(store.subscribe, store.get), store.update];
}

/**
 * The editor's automatic capitals for a screenplay in `language` (absent means "en"): sentence
 * capitals as set, the lone "I" only in English ("en", or "en-" and a region, in any case).
 */
export function editorCapitals(
  settings: AppSettings,
  language: string | undefined,
): { capitalizeI: boolean; capitalizeSentences: boolean } {
  const english = /^en(-|$)/i.test(language ?? "en");
  return {
    capitalizeI: settings.capitalizeI && english,
    capitalizeSentences: settings.capitalizeSentences,
  };
}
