import { readStoredText, storageKeys, writeStoredText } from "./storage";

// The recovery offer remembers when the writer last saw it, so that copies already offered are
// not offered again on every start.

/** The time stored under "brevane.recover-seen"; 0 when missing, not a number or unreadable. */
export function readRecoverSeen(): number {
  const text = readStoredText(storageKeys.recoverSeen);
  if (text === null || text.trim() === "") return 0;
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

/** Stores `time` (milliseconds since 1970) as decimal text; a failure is ignored. */
export function writeRecoverSeen(time: number): void {
  writeStoredText(storageKeys.recoverSeen, String(time));
}
