/**
 * An in-memory spelling service behind the editor's spelling interface, over a fixed word list.
 */

import type { SpellingService } from "../editor/spelling/spellingService";
import { straightenApostrophes } from "../editor/spelling/spellingWords";

const wordKey = (word: string) => straightenApostrophes(word).toLowerCase();

/**
 * A spelling service over a fixed word list: known words are correct, others misspelt. Words are
 * only known after `request` and a call of `flush` (the background batch), so tests can show the
 * asynchronous path; `autoFlush` runs the batch on a microtask instead.
 */
export class MemorySpellingService implements SpellingService {
  private readonly words: Set<string>;
  private readonly checked = new Map<string, boolean>();
  private readonly queued = new Set<string>();
  private readonly accepted = new Set<string>();
  private readonly listeners = new Set<(answered?: readonly string[]) => void>();
  /** Words added to the personal dictionary, in order. */
  readonly added: string[] = [];
  /** Words ignored, in order. */
  readonly ignored: string[] = [];

  constructor(
    words: Iterable<string>,
    private readonly suggestions: Record<string, string[]> = {},
    private readonly autoFlush = false,
  ) {
    this.words = new Set([...words].map(wordKey));
  }

  isMisspelled(word: string): boolean | undefined {
    const key = wordKey(word);
    if (this.accepted.has(key)) return false;
    return this.checked.get(key);
  }

  request(words: readonly string[]): void {
    const before = this.queued.size;
    for (const word of words) {
      const key = wordKey(word);
      if (!this.checked.has(key)) this.queued.add(key);
    }
    if (this.autoFlush && this.queued.size > before) queueMicrotask(() => this.flush());
  }

  /** Checks the queued words and notifies the listeners; true when there were any. */
  flush(): boolean {
    if (this.queued.size === 0) return false;
    const answered = [...this.queued];
    for (const key of answered) this.checked.set(key, !this.words.has(key));
    this.queued.clear();
    this.notify(answered);
    return true;
  }

  subscribe(listener: (answered?: readonly string[]) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  suggest(word: string): Promise<string[]> {
    return Promise.resolve(this.suggestions[wordKey(word)] ?? []);
  }

  ignore(word: string): void {
    this.ignored.push(word);
    this.accepted.add(wordKey(word));
    this.notify();
  }

  addToDictionary(word: string): void {
    this.added.push(word);
    this.accepted.add(wordKey(word));
    this.notify();
  }

  private notify(answered?: readonly string[]): void {
    for (const listener of [...this.listeners]) listener(answered);
  }
}
