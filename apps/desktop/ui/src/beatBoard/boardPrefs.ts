/**
 * The board's display preferences and the structure chosen last, kept by the host in the web
 * view's local storage. Preferences are one JSON object of which only boolean members are taken;
 * anything else, and unreadable storage, gives the defaults.
 */

export const boardPrefsKey = "brevane.beat-board-prefs";
export const boardStructureKey = "brevane.beat-board-structure";

/** The host's guarded local storage for the board's two keys. */
export interface BoardStorage {
  read(key: typeof boardPrefsKey | typeof boardStructureKey): string | null;
  write(key: typeof boardPrefsKey | typeof boardStructureKey, text: string): void;
}

export interface BoardPrefs {
  showGrid: boolean;
  snapToGrid: boolean;
  inspectorOpen: boolean;
}

export const defaultBoardPrefs: BoardPrefs = {
  showGrid: true,
  snapToGrid: false,
  inspectorOpen: true,
};

export function readBoardPrefs(storage: BoardStorage): BoardPrefs {
  let stored: unknown;
  try {
    stored = JSON.parse(storage.read(boardPrefsKey) ?? "null");
  } catch {
    stored = null;
  }
  const prefs = { ...defaultBoardPrefs };
  if (stored && typeof stored === "object") {
    for (const key of Object.keys(prefs) as (keyof BoardPrefs)[]) {
      const value = (stored as Record<string, unknown>)[key];
      if (typeof value === "boolean") prefs[key] = value;
    }
  }
  return prefs;
}

export function writeBoardPrefs(storage: BoardStorage, prefs: BoardPrefs): void {
  storage.write(boardPrefsKey, JSON.stringify(prefs));
}

/** Storage that lasts as long as the page, for a board shown without a host. */
export function memoryBoardStorage(): BoardStorage {
  const values = new Map<string, string>();
  return { read: (key) => values.get(key) ?? null, write: (key, text) => values.set(key, text) };
}
