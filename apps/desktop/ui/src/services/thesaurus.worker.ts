/** The thesaurus worker: one indexed thesaurus, answering the page's look-ups. */

import { thesaurusRequestHandler } from "./thesaurusWorkerRequests";
import type { ThesaurusRequest } from "./workerMessages";

const answer = thesaurusRequestHandler();

self.onmessage = (event: MessageEvent<ThesaurusRequest>) => {
  void answer(event.data).then((reply) => self.postMessage(reply));
};
