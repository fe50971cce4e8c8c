/**
 * The page's one dictionary service and one spelling service, over the real host and the web
 * view's storage, and the hook that keeps the spelling service on the open script's language.
 */

import { useEffect } from "react";
import { findLanguage, systemEnglishVariant } from "../../model/scriptLanguages";
import { createDictionaryService } from "../dictionaryService";
import { createSpellingBackend } from "../spellingBackend";
import { WorkerSpellingService } from "../workerSpellingService";
import { isDesktopHost } from "../../app/desktopHost";
import { invoke } from "../../app/host";
import { readStoredJson, storageKeys, writeStoredJson } from "../../app/storage";

export const dictionaryService = createDictionaryService({
  invoke,
  isDesktopHost,
  fetchFile: (path) => fetch(new URL(path, document.baseURI)),
});

export const spellingService = new WorkerSpellingService(
  (languageId) => createSpellingBackend(languageId, dictionaryService),
  systemEnglishVariant(),
  {
    read: () => readStoredJson(storageKeys.personalWords),
    write: (words) => writeStoredJson(storageKeys.personalWords, words),
  },
);

let refreshed = false;

/**
 * The spelling service, switched to the script's language (a document's language tag). When
 * that language's dictionary is installed while the script is open, its words are checked anew.
 */
export function useScriptSpelling(languageTag: string | undefined): WorkerSpellingService {
  const languageId = findLanguage(languageTag).id;
  useEffect(() => {
    if (!refreshed) {
      refreshed = true;
      void dictionaryService.refresh();
    }
  }, []);
  useEffect(() => {
    spellingService.setLanguage(languageId);
    const language = findLanguage(languageId);
    let available = dictionaryService.isAvailable(language);
    return dictionaryService.subscribe(() => {
      const now = dictionaryService.isAvailable(language);
      if (now && !available) spellingService.reload();
      available = now;
    });
  }, [languageId]);
  return spellingService;
}
