/**
 * The one spelling service of the page ("TovikCheck"). Callers ask synchronously and never wait:
 * words without an answer are collected for 30 ms and sent to the spelling worker as one batch,
 * answers are cached for the current language, and listeners redraw when they arrive. The
 * writer's own words persist in local storage; ignored words last until the page closes.
 */

import type { SpellingService } from "../editor/spelling/spellingService";
import { normalizeWord } from "../editor/spelling/spellingWords";
import type { SpellingBackend } from "./spellingBackend";

/** How long words are collected before they go to the worker as one batch. */
export const batchDelayMs = 30;

/** Where the personal words are kept: the stored value, and a write of the sorted list. */
interface PersonalWordStore {
  read(): unknown;
  write(words: string[]): void;
}

/** The personal words from a stored value: anything but an array of strings counts as none. */
function personalWordsFrom(stored: unknown): Set<string> {
  if (!Array.isArray(stored)) return new Set();
  return new Set(
    stored.filter((word): word is string => typeof word === "string").map(normalizeWord),
  );
}

/** Sorted by UTF-16 code units, as stored. */
const byCodeUnits = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

export class WorkerSpellingService implements SpellingService {
  private backend: SpellingBackend | null = null;
  private results = new Map<string, boolean>();
  private queued = new Set<string>();
  private inFlight = new Set<string>();
  private flushTimer: ReturnType<typeof setTimeout> | null = null;
  private readonly listeners = new Set<(answered?: readonly string[]) => void>();
  private changes = 0;
  private readonly ignored = new Set<string>();
  private readonly personal: Set<string>;
  private currentLanguage: string;

  constructor(
    private readonly createBackend: (languageId: string) => SpellingBackend,
    language: string,
    private readonly store: PersonalWordStore,
  ) {
    this.currentLanguage = language;
    this.personal = personalWordsFrom(store.read());
  }

  get language(): string {
    return this.currentLanguage;
  }

  /** Counts every change; a redraw can compare it with the count it drew. */
  get version(): number {
    return this.changes;
  }

  /** The personal words, sorted. */
  get dictionaryWords(): string[] {
    return [...this.personal].sort(byCodeUnits);
  }

  setLanguage(id: string): void {
    if (id === this.currentLanguage) return;
    this.currentLanguage = id;
    this.reload();
  }

  /** Starts over for the current language: a new worker, nothing cached. */
  reload(): void {
    this.backend?.dispose();
    this.backend = null;
    this.results = new Map();
    this.queued = new Set();
    this.inFlight = new Set();
    if (this.flushTimer !== null) clearTimeout(this.flushTimer);
    this.flushTimer = null;
    this.notify();
  }

  subscribe(listener: (answered?: readonly string[]) => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  isMisspelled(word: string): boolean | undefined {
    const key = normalizeWord(word);
    if (this.personal.has(key) || this.ignored.has(key)) return false;
    const correct = this.results.get(word);
    return correct === undefined ? undefined : !correct;
  }

  request(words: readonly string[]): void {
    for (const word of words) {
      if (!this.results.has(word) && !this.inFlight.has(word)) this.queued.add(word);
    }
    if (this.queued.size > 0 && this.flushTimer === null) {
      this.flushTimer = setTimeout(() => this.flush(), batchDelayMs);
    }
  }

  async suggest(word: string): Promise<string[]> {
    try {
      return await this.currentBackend().suggest(word);
    } catch {
      return [];
    }
  }

  ignore(word: string): void {
    this.ignored.add(normalizeWord(word));
    this.notify();
  }

  addToDictionary(word: string): void {
    this.personal.add(normalizeWord(word));
    this.storePersonal();
    this.notify();
  }

  removeFromDictionary(word: string): void {
    if (!this.personal.delete(normalizeWord(word))) return;
    this.storePersonal();
    this.notify();
  }

  private flush(): void {
    this.flushTimer = null;
    const words = [...this.queued];
    this.queued.clear();
    if (words.length === 0) return;
    for (const word of words) this.inFlight.add(word);
    const language = this.currentLanguage;
    const results = this.results;
    const inFlight = this.inFlight;
    const settle = (answers: readonly boolean[] | null) => {
      // A language switch replaced the cache and the in-flight set: the answer is for nobody.
      if (language !== this.currentLanguage || results !== this.results) return;
      words.forEach((word, index) => results.set(word, answers?.[index] ?? true));
      for (const word of words) inFlight.delete(word);
      this.notify(words);
    };
    this.currentBackend()
      .check(words)
      .then(settle, () => settle(null));
  }

  private currentBackend(): SpellingBackend {
    this.backend ??= this.createBackend(this.currentLanguage);
    return this.backend;
  }

  private storePersonal(): void {
    try {
      this.store.write(this.dictionaryWords);
    } catch {
      // The words stay changed in memory for this run.
    }
  }

  private notify(answered?: readonly string[]): void {
    this.changes++;
    for (const listener of [...this.listeners]) listener(answered);
  }
}
