/**
 * The page side of the spelling worker for one language: starts the worker, feeds it the
 * language's dictionary files and answers `check` and `suggest` once they are loaded.
 */

import { findLanguage, type LanguageRow } from "../model/scriptLanguages";
import { createWorkerClient, type WorkerPort } from "./workerClient";

export interface SpellingBackend {
  /** One answer per word, in order: true when spelt correctly. */
  check(words: readonly string[]): Promise<boolean[]>;
  suggest(word: string): Promise<string[]>;
  /** Ends the worker. */
  dispose(): void;
}

/** The two files of a dictionary. */
export interface DictionaryFiles {
  aff: ArrayBuffer;
  dic: ArrayBuffer;
}

/** Where a backend gets a language's files from (the dictionary service). */
export interface DictionaryReader {
  read(language: LanguageRow): Promise<DictionaryFiles>;
}

/** A new spelling worker, or null where the web view has no workers. */
function startSpellingWorker(): WorkerPort | null {
  if (typeof Worker === "undefined") return null;
  return new Worker(new URL("./spelling.worker.ts", import.meta.url), {
    type: "module",
    name: "spelling",
  });
}

/** A backend that accepts every word, for a web view without workers. */
const acceptingBackend: SpellingBackend = {
  check: (words) => Promise.resolve(words.map(() => true)),
  suggest: () => Promise.resolve([]),
  dispose: () => undefined,
};

export function createSpellingBackend(
  languageId: string,
  reader: DictionaryReader,
  startWorker: () => WorkerPort | null = startSpellingWorker,
): SpellingBackend {
  const worker = startWorker();
  if (!worker) return acceptingBackend;
  const language = findLanguage(languageId);
  const client = createWorkerClient(worker, "The spelling worker stopped");
  const loaded = reader
    .read(language)
    .then(({ aff, dic }) =>
      client.send("load", { name: language.dictionary, aff, dic }, [aff, dic]),
    );
  // The failure reaches the caller through every request that waits for the load.
  loaded.catch(() => undefined);
  return {
    check: async (words) =>
      ((await loaded.then(() => client.send("check", { words: [...words] }))) ?? []) as boolean[],
    suggest: async (word) =>
      ((await loaded.then(() => client.send("suggest", { word }))) ?? []) as string[],
    dispose: () => client.terminate(),
  };
}
