// The user interface keeps its preferences in the web view's local storage, one key per
// preference. Storage may be missing (a locked-down browser), throw on access (privacy modes,
// a full quota) or hold a value an older or damaged build wrote; none of that may stop the page,
// so every access goes through the guarded functions here: a failed read answers "nothing
// stored" and a failed write is dropped.

/** Every local-storage key of the user interface, by the preference it holds. */
export const storageKeys = {
  /** Application settings (JSON object). */
  settings: "brevane.settings",
  /** The personal spelling words (JSON array, sorted). */
  personalWords: "brevane.tovikcheck-words",
  /** The user-guide article read last (plain text). */
  userGuideArticle: "brevane.user-guide-article",
  /** "system", "light" or "dark" (plain text). */
  theme: "brevane.theme",
  /** When the recovery offer was last seen, in milliseconds since 1970 (plain decimal). */
  recoverSeen: "brevane.recover-seen",
  /** Export dialog choices (JSON object). */
  exportPrefs: "brevane.export-prefs",
  /** Print dialog choices (JSON object). */
  printPrefs: "brevane.print-prefs",
  /** "true" once the title-page guide was hidden. */
  titlePageGuideHidden: "brevane.title-page-guide-hidden",
  /** "true" once the page-lock guide was hidden. */
  pageLockGuideHidden: "brevane.page-lock-guide-hidden",
  /** Home screen view choices (JSON object). */
  homePrefs: "brevane.home-prefs",
  /** Beat Board view choices (JSON object). */
  beatBoardPrefs: "brevane.beat-board-prefs",
  /** The id of the board structure chosen last (plain text). */
  beatBoardStructure: "brevane.beat-board-structure",
  /** Index-card view choices (JSON object). */
  indexCardPrefs: "brevane.index-card-prefs",
  /** Navigator view choices (JSON object). */
  navigatorPrefs: "brevane.navigator-prefs",
  /** The screenplay open in the window, reopened after the page's process died (JSON object). */
  openScript: "brevane.open-script",
} as const;

/** One of the keys of `storageKeys`; no other key is ever written. */
export type StorageKey = (typeof storageKeys)[keyof typeof storageKeys];

/** The text stored under `key`, or null when nothing is stored or storage cannot be read. */
export function readStoredText(key: StorageKey): string | null {
  try {
    return storage()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

/** Stores `text` under `key`; a missing or refusing storage drops the write silently. */
export function writeStoredText(key: StorageKey, text: string): void {
  try {
    storage()?.setItem(key, text);
  } catch {
    // Quota, privacy mode or no storage: the preference then lasts only for this run.
  }
}

/** The parsed JSON value stored under `key`; undefined when missing, unreadable or not JSON. */
export function readStoredJson(key: StorageKey): unknown {
  const text = readStoredText(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/** Stores `value` as JSON text under `key`; a failure is dropped like any write. */
export function writeStoredJson(key: StorageKey, value: unknown): void {
  let text: string | undefined;
  try {
    text = JSON.stringify(value);
  } catch {
    return; // a cycle or a BigInt: nothing sensible to store
  }
  if (text !== undefined) writeStoredText(key, text);
}

/**
 * `defaults` with each field replaced by the stored object's field of the same name when that
 * field has the same kind (string, finite number, boolean, array, plain object) as the default.
 * Anything else, including a stored value that is not an object, leaves the default, so a
 * damaged or older preference never stops the page. Fields the defaults do not name are dropped.
 */
export function withStoredFields<T extends object>(defaults: T, stored: unknown): T {
  if (!isPlainObject(stored)) return { ...defaults };
  const result: Record<string, unknown> = { ...(defaults as Record<string, unknown>) };
  for (const [name, fallback] of Object.entries(defaults)) {
    const value = stored[name];
    if (sameKind(value, fallback)) result[name] = value;
  }
  return result as T;
}

function sameKind(value: unknown, fallback: unknown): boolean {
  if (Array.isArray(fallback)) return Array.isArray(value);
  if (isPlainObject(fallback)) return isPlainObject(value);
  if (typeof fallback === "number") return typeof value === "number" && Number.isFinite(value);
  if (fallback === null) return value === null;
  return typeof value === typeof fallback;
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// Merely reading window.localStorage throws a SecurityError where storage is blocked.
function storage(): Storage | undefined {
  try {
    return typeof window === "undefined" ? undefined : (window.localStorage ?? undefined);
  } catch {
    return undefined;
  }
}
