import type { SuggestionList } from "./SuggestInput";

// Suggestions from a fixed word list, for fields that take one token at a time (tags, character
// names, breakdown elements).

/** How many words a ranked list keeps. */
const rankedSuggestionLimit = 8;

/** How many words ArrowDown lists in an empty field. */
const onDemandSuggestionLimit = 16;

/**
 * The words of `words` that match `text`, best first: those that begin with the query but are
 * not equal to it, then those that contain it elsewhere, each group in the caller's order, at
 * most `limit` in all. The query is the text trimmed and lower-cased; an empty query matches
 * nothing, and a word equal to the query (ignoring case) is never offered.
 */
export function rankSuggestions(
  text: string,
  words: readonly string[],
  limit: number = rankedSuggestionLimit,
): string[] {
  const query = text.trim().toLocaleLowerCase();
  if (query === "") return [];
  const starting: string[] = [];
  const containing: string[] = [];
  for (const word of words) {
    const lower = word.toLocaleLowerCase();
    if (lower.startsWith(query)) {
      if (lower !== query) starting.push(word);
    } else if (lower.includes(query)) {
      containing.push(word);
    }
  }
  return starting.concat(containing).slice(0, limit);
}

/**
 * The suggestion list of a token field: the first 16 words when the list was opened on demand in
 * a blank field, else `rankSuggestions`; each word replaces the whole text (`from` 0).
 */
export function tokenSuggestions(
  words: readonly string[],
  text: string,
  openedOnDemand: boolean,
): SuggestionList | null {
  const chosen =
    openedOnDemand && text.trim() === ""
      ? words.slice(0, onDemandSuggestionLimit)
      : rankSuggestions(text, words);
  if (chosen.length === 0) return null;
  return { from: 0, suggestions: chosen.map((word) => ({ label: word, completion: word })) };
}
