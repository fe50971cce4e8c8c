/** The spelling worker: one Hunspell speller, answering the page's requests in turn. */

import { spellingRequestHandler } from "./spellingWorkerRequests";
import type { SpellingRequest } from "./workerMessages";

const answer = spellingRequestHandler();

self.onmessage = (event: MessageEvent<SpellingRequest>) => {
  void answer(event.data).then((reply) => self.postMessage(reply));
};
