// How the Recover dialog and the frame name recovery copies and earlier versions: the label of
// an entry, the name a recovered copy opens under, the earlier versions grouped per screenplay,
// the day-relative time of a copy, and the notes of a damaged copy or one older than its file.

import { untitledScreenplayName } from "../model/document";
import type { RecoveryEntry } from "./commandRecords";
import { stripDocumentExtension } from "../model/paths";

/** The earlier saved versions of one screenplay, newest first. */
export interface VersionGroup {
  screenplayId: string;
  title: string;
  versions: RecoveryEntry[];
}

/** The last part of `path` after "\" or "/", without ".brevane". */
export function recoveryPathName(path: string): string {
  return stripDocumentExtension(path.split(/[\\/]/).pop() ?? "");
}

/** The file name of the entry's path, else its name, else its title, else "Untitled Screenplay". */
export function recoveryEntryLabel(entry: RecoveryEntry): string {
  if (entry.path) return recoveryPathName(entry.path);
  const name = (entry.name ?? "").trim();
  if (name !== "") return name;
  const title = entry.title.trim();
  return title !== "" ? title : untitledScreenplayName;
}

/** The display name of an opened copy: its label and " (recovered)". */
export function recoveredName(entry: RecoveryEntry): string {
  return `${recoveryEntryLabel(entry)} (recovered)`;
}

/**
 * The "saved" entries grouped by screenplay id; the groups in the order of their newest
 * version, each titled by that version.
 */
export function groupEarlierVersions(entries: readonly RecoveryEntry[]): VersionGroup[] {
  const groups = new Map<string, VersionGroup>();
  for (const entry of [...entries].sort((a, b) => b.time - a.time)) {
    if (entry.kind !== "saved") continue;
    let group = groups.get(entry.screenplayId);
    if (!group) {
      const title = entry.title.trim();
      group = {
        screenplayId: entry.screenplayId,
        title: title !== "" ? title : untitledScreenplayName,
        versions: [],
      };
      groups.set(entry.screenplayId, group);
    }
    group.versions.push(entry);
  }
  return [...groups.values()];
}

const monthFormat = new Intl.DateTimeFormat("en-GB", { month: "short" });
const twoDigits = (value: number) => String(value).padStart(2, "0");
const localMidnight = (date: Date) =>
  new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();

/**
 * "Today 14:07", "Yesterday 23:59", or "5 Mar 2025, 14:07" for any other day, the future
 * included. Days are counted between local midnights and rounded, so the 23- and 25-hour days
 * of a clock change count as one.
 */
export function recoveryTimeLabel(time: number, now: number = Date.now()): string {
  const date = new Date(time);
  const clock = `${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
  const days = Math.round((localMidnight(new Date(now)) - localMidnight(date)) / 86_400_000);
  if (days === 0) return `Today ${clock}`;
  if (days === 1) return `Yesterday ${clock}`;
  return `${date.getDate()} ${monthFormat.format(date)} ${date.getFullYear()}, ${clock}`;
}

/** The note of an unsaved copy that cannot be opened, with why. */
export const damagedCopyText = (why: string) => `Damaged: this copy cannot be opened (${why}).`;

/** The note of an unsaved copy whose file was saved after it. */
export const savedSinceText = "Older than its file, which was saved after this copy.";
