/**
 * The spelling service the editor asks.
 *
 * The editor never waits: it reads what the service already knows, hands over the words it does
 * not, and redraws when the service notifies that results arrived.
 */

/** What the editor uses of the spelling service. */
export interface SpellingService {
  /** True when misspelt, false when correct, undefined when not checked yet. */
  isMisspelled(word: string): boolean | undefined;
  /** Has the words checked in the background; listeners are told when results arrive. */
  request(words: readonly string[]): void;
  /**
   * Called whenever results or word lists change: with the words just answered when only
   * answers arrived, without them when the word lists or the language changed (every verdict
   * may differ). Returns the function that unsubscribes.
   */
  subscribe(listener: (answered?: readonly string[]) => void): () => void;
  /** Suggestions for a misspelt word (an empty list on failure). */
  suggest(word: string): Promise<string[]>;
  /** Ignores the word until the program closes. */
  ignore(word: string): void;
  /** Adds the word to the personal dictionary. */
  addToDictionary(word: string): void;
}
