/**
 * The spelling worker's answers, apart from the worker's message loop so that tests can drive
 * them with the real Hunspell. One speller at a time; requests that arrive while it loads wait
 * for it, and a failed load is the answer to every later request.
 */

import { createSpeller, loadHunspell, type HunspellModule, type Speller } from "./hunspellSpeller";
import { settle, type SpellingRequest, type WorkerReply } from "./workerMessages";

/** A function answering one request; `loadModule` gives the Hunspell module. */
export function spellingRequestHandler(
  loadModule: () => Promise<HunspellModule> = loadHunspell,
): (request: SpellingRequest) => Promise<WorkerReply> {
  let speller: Promise<Speller> | null = null;
  return (request) => {
    if (request.type === "load") {
      const previous = speller;
      speller = (async () => {
        const module = await loadModule();
        (await previous?.catch(() => null))?.dispose();
        return createSpeller(
          module,
          new Uint8Array(request.aff),
          new Uint8Array(request.dic),
          request.name,
        );
      })();
      return settle(
        request.id,
        speller.then(() => []),
      );
    }
    if (!speller) return Promise.resolve({ id: request.id, error: "No dictionary loaded" });
    return settle(
      request.id,
      speller.then((loaded) =>
        request.type === "check"
          ? request.words.map((word) => loaded.correct(String(word)))
          : loaded.suggest(String(request.word)),
      ),
    );
  };
}
