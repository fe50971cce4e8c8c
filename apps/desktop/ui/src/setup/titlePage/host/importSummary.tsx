// After an FDX import: the script's language is detected and set when its dictionary is at
// hand, and the summary dialog says what the import kept, changed and found. A detected language
// that can be installed is installed from the dialog and then set.

import { useSyncExternalStore } from "react";
import type { BrevaneDocument } from "../../../model/document";
import {
  findLanguage,
  languageAliases,
  languageById,
  type LanguageRow,
} from "../../../model/scriptLanguages";
import { hasBuiltInDictionary } from "../../../services/dictionaryCatalogue";
import type { DictionaryService } from "../../../services/dictionaryService";
import { hasImportNotes } from "../../fdxImport/importNotes";
import { ImportSummaryDialog } from "../../fdxImport/ImportSummaryDialog";
import {
  importLanguageNotice,
  type LanguageCatalogue,
  type LanguageNotice,
} from "../../fdxImport/languageNotice";
import { detectScriptLanguage } from "../../fdxImport/scriptLanguage";
import type { FdxImportReport, FdxImportResult } from "../../../app/commandRecords";
import type { AppStore } from "../../../app/appState";
import { documentFileName } from "../../../model/paths";
import { preferencesDialog } from "../../../settings";
import { dictionaryService } from "../../../services";

/** The summary waiting to be shown. */
interface ImportSummary {
  fileName: string;
  report: FdxImportReport;
  language: LanguageNotice | null;
}

/** The catalogue row of a language tag or its alias; bare "en" is the system's English. */
function catalogueRow(id: string): LanguageRow | null {
  const key = id.trim().toLowerCase();
  const alias = Object.hasOwn(languageAliases, key) ? languageAliases[key]! : key;
  const row = languageById.get(alias.toLowerCase());
  if (row) return row;
  return key === "en" ? findLanguage(key) : null;
}

/**
 * The script-language catalogue for the notice: a language's dictionary is at hand when it is
 * built in or among `installed` (the dictionary packages on this machine); `canInstall` when the
 * dictionary installer is here (the desktop host).
 */
export function scriptLanguageCatalogue(
  installed: readonly string[],
  canInstall = false,
): LanguageCatalogue {
  return {
    label: (id) => catalogueRow(id)?.label ?? null,
    available: (id) => {
      const row = catalogueRow(id);
      return row !== null && (hasBuiltInDictionary(row) || installed.includes(row.dictionary));
    },
    canInstall,
  };
}

/** The status line after a language was installed from the summary. */
const installedLanguageText = (label: string) =>
  `Installed ${label}. TovikCheck and the Thesaurus use it for this screenplay.`;

/** Holds the summary between the import and its dialog. */
export class ImportSummaryStore {
  private summary: ImportSummary | null = null;
  private readonly listeners = new Set<() => void>();
  private installed: readonly string[] = [];

  constructor(private readonly dictionaries: DictionaryService = dictionaryService) {}

  /** Keeps the installed dictionary packages the notice judges languages by. */
  readonly setInstalledDictionaries = (installed: readonly string[]) => {
    this.installed = installed;
  };

  readonly subscribe = (listener: () => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };
  readonly get = () => this.summary;

  private set(summary: ImportSummary | null) {
    this.summary = summary;
    for (const listener of this.listeners) listener();
  }

  /** The document to open for an import, its language set when detected and at hand. */
  readonly prepare = (result: FdxImportResult, path: string): BrevaneDocument => {
    const { document } = result;
    const settings = document.project.settings;
    const detected = detectScriptLanguage(document.project.elements);
    const { notice, setLanguage } = importLanguageNotice(
      detected,
      settings.language ?? "en",
      scriptLanguageCatalogue(this.installed, this.dictionaries.getSnapshot().canInstall),
    );
    this.set(
      hasImportNotes(result.report) || notice
        ? { fileName: documentFileName(path), report: result.report, language: notice }
        : null,
    );
    if (setLanguage === null) return document;
    return {
      ...document,
      project: { ...document.project, settings: { ...settings, language: setLanguage } },
    };
  };

  readonly close = () => this.set(null);

  private setNotice(language: LanguageNotice) {
    if (this.summary) this.set({ ...this.summary, language });
  }

  /**
   * Installs the dictionary of the notice's language; once it is at hand, `adopt` sets the
   * screenplay's language and the notice says it is set. A failure shows the installer's error.
   */
  readonly install = async (id: string, adopt: (id: string, label: string) => void) => {
    const notice = this.summary?.language;
    const row = catalogueRow(id);
    if (notice?.kind !== "install" || notice.id !== id || notice.state === "installing" || !row) {
      return;
    }
    const { error: _earlier, ...idle } = notice;
    this.setNotice({ ...idle, state: "installing" });
    await this.dictionaries.install(row);
    if (this.dictionaries.isAvailable(row)) {
      this.setNotice({ kind: "set", name: notice.name });
      adopt(id, notice.name);
    } else {
      const error = this.dictionaries.getSnapshot().errors.get(row.dictionary);
      this.setNotice({ ...idle, state: "error", ...(error ? { error } : {}) });
    }
  };
}

/** The summary dialog while one waits. */
export function ImportSummaryHost(props: {
  summaries: ImportSummaryStore;
  store: AppStore;
  onShowTitlePage: () => void;
}) {
  const { summaries, store } = props;
  const summary = useSyncExternalStore(summaries.subscribe, summaries.get);
  if (!summary) return null;
  return (
    <ImportSummaryDialog
      fileName={summary.fileName}
      report={summary.report}
      language={summary.language}
      onOpenTitlePage={() => {
        summaries.close();
        props.onShowTitlePage();
      }}
      onInstallLanguage={(id) =>
        void summaries.install(id, (language, label) => {
          store.updateDocument((document) => ({
            ...document,
            project: {
              ...document.project,
              settings: { ...document.project.settings, language },
            },
          }));
          store.set({ statusMessage: installedLanguageText(label) });
        })
      }
      onOpenLanguages={() => {
        summaries.close();
        store.set({ openDialog: preferencesDialog("languages") });
      }}
      onClose={summaries.close}
    />
  );
}
