/**
 * The one place of the page that knows which dictionaries and thesauri are installed: it lists
 * them from the native store, installs and removes a language's files, marks the language busy
 * or failed meanwhile, and hands the spelling and thesaurus backends a language's files, built in
 * or installed. Each change replaces the state object, so a snapshot never changes under its
 * reader. Outside the desktop host nothing can be installed and only built-in files are read.
 */

import { useSyncExternalStore } from "react";
import { languageCatalogue, type LanguageRow } from "../model/scriptLanguages";
import { builtInDictionaryPaths, builtInThesaurusPath } from "./builtInFiles";
import type { DictionaryInvoke } from "./dictionaryCommands";
import {
  errorText,
  hasBuiltInDictionary,
  installableDictionaries,
  installableThesauri,
  thesaurusIdOf,
} from "./dictionaryCatalogue";
import type { DictionaryFiles, DictionaryReader } from "./spellingBackend";
import { builtInThesaurusId, type ThesaurusReader } from "./thesaurusBackend";

type BusyKind = "installing" | "removing";

export interface DictionaryState {
  /** Installed ids, dictionaries and thesauri alike. */
  installed: ReadonlySet<string>;
  /** By a language's dictionary id. */
  busy: ReadonlyMap<string, BusyKind>;
  /** The last failed operation's message, by a language's dictionary id. */
  errors: ReadonlyMap<string, string>;
  /** True inside the desktop host. */
  canInstall: boolean;
}

interface DictionaryServiceOptions {
  invoke: DictionaryInvoke;
  isDesktopHost: () => boolean;
  /** Fetches a built-in file, given its path below the page. */
  fetchFile: (path: string) => Promise<Response>;
}

export interface DictionaryService extends DictionaryReader, ThesaurusReader {
  subscribe(listener: () => void): () => void;
  getSnapshot(): DictionaryState;
  isAvailable(language: LanguageRow): boolean;
  hasThesaurus(language: LanguageRow): boolean;
  ownsThesaurus(language: LanguageRow): boolean;
  refresh(): Promise<void>;
  install(language: LanguageRow): Promise<void>;
  installThesaurus(language: LanguageRow): Promise<void>;
  uninstall(language: LanguageRow): Promise<void>;
}

export function createDictionaryService(options: DictionaryServiceOptions): DictionaryService {
  const { invoke } = options;
  let state: DictionaryState = {
    installed: new Set(),
    busy: new Map(),
    errors: new Map(),
    canInstall: options.isDesktopHost(),
  };
  const listeners = new Set<() => void>();
  const update = (change: Partial<DictionaryState>) => {
    state = { ...state, ...change };
    for (const listener of [...listeners]) listener();
  };
  const withInstalled = (id: string, present: boolean) => {
    const installed = new Set(state.installed);
    if (present) installed.add(id);
    else installed.delete(id);
    return installed;
  };
  const withEntry = <V>(map: ReadonlyMap<string, V>, key: string, value: V | undefined) => {
    const next = new Map(map);
    if (value === undefined) next.delete(key);
    else next.set(key, value);
    return next;
  };

  const isAvailable = (language: LanguageRow) =>
    hasBuiltInDictionary(language) || state.installed.has(language.dictionary);
  const hasThesaurus = (language: LanguageRow) => {
    const id = thesaurusIdOf(language);
    return id !== null && (id === builtInThesaurusId || state.installed.has(id));
  };
  const ownsThesaurus = (language: LanguageRow) => {
    const id = thesaurusIdOf(language);
    if (id === null || id === builtInThesaurusId || !state.installed.has(id)) return false;
    return !languageCatalogue.some(
      (other) => other !== language && other.thesaurus === id && isAvailable(other),
    );
  };

  /** Runs one operation on a language: busy meanwhile, its message kept when it fails. */
  const operate = async (
    language: LanguageRow,
    kind: BusyKind,
    prefix: string,
    steps: () => Promise<void>,
  ) => {
    if (!state.canInstall) return;
    const key = language.dictionary;
    update({
      busy: withEntry(state.busy, key, kind),
      errors: withEntry(state.errors, key, undefined),
    });
    try {
      await steps();
      update({ busy: withEntry(state.busy, key, undefined) });
    } catch (failure) {
      update({
        busy: withEntry(state.busy, key, undefined),
        errors: withEntry(state.errors, key, `${prefix}: ${errorText(failure)}`),
      });
    }
  };

  const installThesaurusStep = async (language: LanguageRow) => {
    const id = thesaurusIdOf(language);
    const row = id === null ? undefined : installableThesauri.get(id);
    if (id === null || !row || hasThesaurus(language)) return;
    await invoke("install_thesaurus", {
      request: {
        id,
        data_path: row.data.path,
        data_sha256: row.data.sha256,
        notice_path: row.notice.path,
        notice_sha256: row.notice.sha256,
      },
    });
    update({ installed: withInstalled(id, true) });
  };

  const builtInBytes = async (path: string, failure: (status: number) => string) => {
    const response = await options.fetchFile(path);
    if (!response.ok) throw new Error(failure(response.status));
    return response.arrayBuffer();
  };

  return {
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getSnapshot: () => state,
    isAvailable,
    hasThesaurus,
    ownsThesaurus,

    async refresh() {
      if (!options.isDesktopHost()) return;
      try {
        const ids = await invoke("installed_dictionaries");
        if (Array.isArray(ids)) {
          update({ installed: new Set(ids.filter((id) => typeof id === "string")) });
        }
      } catch {
        // The list stays as it was; the next operation reports what fails.
      }
    },

    install: (language) =>
      operate(language, "installing", `Could not install ${language.label}`, async () => {
        const row = installableDictionaries.get(language.dictionary);
        if (row && !isAvailable(language)) {
          await invoke("install_dictionary", {
            request: {
              package: language.dictionary,
              version: row.version,
              aff_sha256: row.sha256.aff,
              dic_sha256: row.sha256.dic,
              notice_file: row.notice.file,
              notice_sha256: row.notice.sha256,
            },
          });
          update({ installed: withInstalled(language.dictionary, true) });
        }
        await installThesaurusStep(language);
      }),

    installThesaurus: (language) =>
      operate(language, "installing", `Could not install the ${language.label} thesaurus`, () =>
        installThesaurusStep(language),
      ),

    uninstall: (language) =>
      operate(language, "removing", `Could not uninstall ${language.label}`, async () => {
        if (!hasBuiltInDictionary(language) && state.installed.has(language.dictionary)) {
          await invoke("uninstall_dictionary", { package: language.dictionary });
          update({ installed: withInstalled(language.dictionary, false) });
        }
        const id = thesaurusIdOf(language);
        if (id !== null && ownsThesaurus(language)) {
          await invoke("uninstall_dictionary", { package: id });
          update({ installed: withInstalled(id, false) });
        }
      }),

    async read(language): Promise<DictionaryFiles> {
      const paths = builtInDictionaryPaths[language.dictionary];
      if (paths && hasBuiltInDictionary(language)) {
        const failure = (status: number) => `Could not load the dictionary (${status})`;
        const [aff, dic] = await Promise.all([
          builtInBytes(paths.aff, failure),
          builtInBytes(paths.dic, failure),
        ]);
        return { aff, dic };
      }
      if (!options.isDesktopHost()) throw new Error(`${language.label} is not installed`);
      const [aff, dic] = await Promise.all([
        invoke("read_dictionary", { package: language.dictionary, file: "aff" }),
        invoke("read_dictionary", { package: language.dictionary, file: "dic" }),
      ]);
      return { aff, dic };
    },

    async readThesaurus(id) {
      if (id === builtInThesaurusId) {
        return builtInBytes(
          builtInThesaurusPath,
          (status) => `Could not load the thesaurus (${status})`,
        );
      }
      if (!options.isDesktopHost()) throw new Error("This thesaurus is not installed");
      return invoke("read_thesaurus", { id });
    },
  };
}

/** The service's state in a component, redrawn on each change. */
export function useDictionaryState(service: DictionaryService): DictionaryState {
  return useSyncExternalStore(service.subscribe, service.getSnapshot);
}
