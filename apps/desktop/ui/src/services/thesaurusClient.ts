/**
 * The page's way to the thesauri: one worker for the thesaurus in use (looking up in another
 * thesaurus ends it and starts one for the new one), and the ranking of synonyms that the
 * editor's menu and the Thesaurus dialog offer first.
 */

import type { Synonym, ThesaurusResult } from "./thesaurusIndex";
import type { ThesaurusBackend } from "./thesaurusBackend";

export type { ThesaurusResult } from "./thesaurusIndex";

/** Looks words up, keeping one worker alive for the thesaurus used last. */
export class ThesaurusClient {
  private current: { id: string; backend: ThesaurusBackend } | null = null;

  constructor(private readonly createBackend: (thesaurusId: string) => ThesaurusBackend) {}

  /** The result for `word` in thesaurus `thesaurusId`, or null when it has no entry. */
  lookup(thesaurusId: string, word: string): Promise<ThesaurusResult | null> {
    if (this.current?.id !== thesaurusId) {
      this.current?.backend.dispose();
      this.current = { id: thesaurusId, backend: this.createBackend(thesaurusId) };
    }
    return this.current.backend.lookup(word);
  }
}

/** A synonym whose note marks it as an antonym ("antonym", "Antonym term"). */
export function isAntonym(synonym: Synonym): boolean {
  return synonym.note?.toLowerCase().startsWith("anton") ?? false;
}

const partsOfSpeech: Record<string, string> = {
  adj: "adjective",
  adv: "adverb",
  n: "noun",
  v: "verb",
};

/** The heading of a meaning: the short forms spelt out, anything else as it is. */
export function partOfSpeechLabel(partOfSpeech: string): string {
  return partsOfSpeech[partOfSpeech.toLowerCase()] ?? partOfSpeech;
}

/**
 * Up to `limit` synonyms to offer first: plain ones before noted ones, each meaning giving one
 * before any gives a second; never the word, the headword, an antonym or a repeat.
 */
export function topSynonyms(
  result: ThesaurusResult | null | undefined,
  word: string,
  limit = 6,
): string[] {
  if (!result) return [];
  const seen = new Set([word.toLocaleLowerCase(), result.word.toLocaleLowerCase()]);
  const offered: string[] = [];
  const passes: ((synonym: Synonym) => boolean)[] = [
    (synonym) => synonym.note === undefined,
    (synonym) => synonym.note !== undefined && !isAntonym(synonym),
  ];
  for (const fits of passes) {
    const lists = result.meanings.map((meaning) => meaning.synonyms.filter(fits));
    const longest = Math.max(0, ...lists.map((list) => list.length));
    for (let round = 0; round < longest; round++) {
      for (const list of lists) {
        const synonym = list[round];
        if (!synonym) continue;
        const key = synonym.text.toLocaleLowerCase();
        if (seen.has(key)) continue;
        seen.add(key);
        offered.push(synonym.text);
        if (offered.length >= limit) return offered;
      }
    }
  }
  return offered;
}
