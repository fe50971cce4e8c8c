/**
 * The page side of the thesaurus worker for one thesaurus: starts the worker, feeds it the
 * thesaurus file and answers look-ups once it is indexed.
 */

import type { ThesaurusResult } from "./thesaurusIndex";
import { createWorkerClient, type WorkerPort } from "./workerClient";

/** The thesaurus compiled into the program, serving every English language. */
export const builtInThesaurusId = "thesaurus-en";

export interface ThesaurusBackend {
  lookup(word: string): Promise<ThesaurusResult | null>;
  /** Ends the worker. */
  dispose(): void;
}

/** Where a backend gets a thesaurus's bytes from (the dictionary service). */
export interface ThesaurusReader {
  readThesaurus(id: string): Promise<ArrayBuffer>;
}

/** A new thesaurus worker, or null where the web view has no workers. */
function startThesaurusWorker(): WorkerPort | null {
  if (typeof Worker === "undefined") return null;
  return new Worker(new URL("./thesaurus.worker.ts", import.meta.url), {
    type: "module",
    name: "thesaurus",
  });
}

export function createThesaurusBackend(
  thesaurusId: string,
  reader: ThesaurusReader,
  startWorker: () => WorkerPort | null = startThesaurusWorker,
): ThesaurusBackend {
  const worker = startWorker();
  if (!worker) return { lookup: () => Promise.resolve(null), dispose: () => undefined };
  const client = createWorkerClient(worker, "The thesaurus worker stopped");
  const loaded = reader
    .readThesaurus(thesaurusId)
    .then((data) =>
      client.send("load", { data, english: thesaurusId === builtInThesaurusId }, [data]),
    );
  loaded.catch(() => undefined);
  return {
    lookup: async (word) =>
      ((await loaded.then(() => client.send("lookup", { word }))) ??
        null) as ThesaurusResult | null,
    dispose: () => client.terminate(),
  };
}
