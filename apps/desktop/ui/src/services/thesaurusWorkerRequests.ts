/**
 * The thesaurus worker's answers, apart from the worker's message loop so that tests can drive
 * them. One thesaurus at a time; look-ups wait for the load, and a failed load answers them all.
 */

import { englishBaseForms } from "./englishBaseForms";
import { parseThesaurus, type ParsedThesaurus } from "./thesaurusIndex";
import { decodeThesaurusText, gunzipIfNeeded } from "./thesaurusText";
import { settle, type ThesaurusRequest, type WorkerReply } from "./workerMessages";

/** Decompresses, decodes and indexes a thesaurus file. */
export async function loadThesaurus(data: Uint8Array, english: boolean): Promise<ParsedThesaurus> {
  const text = decodeThesaurusText(await gunzipIfNeeded(data));
  return parseThesaurus(text, english ? { baseForms: englishBaseForms } : {});
}

/** A function answering one request. */
export function thesaurusRequestHandler(): (request: ThesaurusRequest) => Promise<WorkerReply> {
  let thesaurus: Promise<ParsedThesaurus> | null = null;
  return (request) => {
    if (request.type === "load") {
      thesaurus = loadThesaurus(new Uint8Array(request.data), request.english === true);
      return settle(
        request.id,
        thesaurus.then(() => null),
      );
    }
    if (!thesaurus) return Promise.resolve({ id: request.id, error: "No thesaurus loaded" });
    return settle(
      request.id,
      thesaurus.then((loaded) => loaded.lookup(String(request.word))),
    );
  };
}
