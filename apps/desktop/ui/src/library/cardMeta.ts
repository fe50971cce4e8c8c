// The short lines under a card's title: when it was last opened or edited, in words.

import { untitledScreenplayName } from "../model/document";
import type { HomeSort } from "./homeOrder";
import type { LibraryEntry, ProjectScreenplayEntry } from "./libraryRecords";

const dayMs = 86_400_000;

/** Rounds half up, so 59.5 minutes count as an hour. */
const roundHalfUp = (value: number) => Math.floor(value + 0.5);

/**
 * How long ago `time` was: "Just now", minutes, hours today, "Yesterday", a weekday within the
 * last week, else a date (with the year only when it is not this year). "Never" for no time.
 */
function relativeTimeLabel(time: number | null, now: number = Date.now()): string {
  if (time === null || !(time > 0)) return "Never";
  const seconds = Math.max(0, roundHalfUp((now - time) / 1000));
  if (seconds < 60) return "Just now";
  const minutes = roundHalfUp(seconds / 60);
  if (minutes < 60) return `${minutes} ${minutes === 1 ? "minute" : "minutes"} ago`;
  const hours = roundHalfUp(minutes / 60);
  const today = new Date(now);
  today.setHours(0, 0, 0, 0);
  const midnight = today.getTime();
  if (time >= midnight) return `${hours} ${hours === 1 ? "hour" : "hours"} ago`;
  if (time >= midnight - dayMs) return "Yesterday";
  const date = new Date(time);
  if (time >= midnight - 6 * dayMs) return date.toLocaleDateString(undefined, { weekday: "long" });
  const sameYear = date.getFullYear() === today.getFullYear();
  return date.toLocaleDateString(undefined, {
    day: "numeric",
    month: "short",
    ...(sameYear ? {} : { year: "numeric" }),
  });
}

const pages = (count: number) => `${count} ${count === 1 ? "page" : "pages"}`;

/** The meta line of a library card. */
export function cardMeta(entry: LibraryEntry, sort: HomeSort, now?: number): string {
  if (entry.missing)
    return entry.kind === "project" ? "Project folder not found" : "File not found";
  const opened = sort !== "modified" && entry.openedAt !== null && entry.openedAt !== 0;
  let meta = opened
    ? `Opened ${relativeTimeLabel(entry.openedAt, now)}`
    : `Edited ${relativeTimeLabel(entry.modifiedAt, now)}`;
  const count = entry.kind === "screenplay" ? (entry.screenplays[0]?.summary?.pageCount ?? 0) : 0;
  if (count !== 0) meta += ` · ${pages(count)}`;
  return meta;
}

/** The meta line of a screenplay card in the project view. */
export function projectScreenplayMeta(
  screenplay: ProjectScreenplayEntry,
  sort: HomeSort,
  now?: number,
): string {
  return screenplay.openedAt !== null && sort !== "modified"
    ? `Opened ${relativeTimeLabel(screenplay.openedAt, now)}`
    : `Edited ${relativeTimeLabel(screenplay.modifiedAt, now)}`;
}

/** The name a screenplay is shown under. */
export function screenplayDisplayName(screenplay: ProjectScreenplayEntry): string {
  return screenplay.name || screenplay.summary?.title || untitledScreenplayName;
}

/** The Continue Writing panel's meta line for the screenplay opened last. */
export function continueMeta(
  entry: LibraryEntry,
  screenplay: ProjectScreenplayEntry,
  now?: number,
): string {
  let meta = entry.kind === "project" ? `${entry.title} · ` : "";
  meta += `Opened ${relativeTimeLabel(screenplay.openedAt, now)}`;
  if (screenplay.summary) meta += ` · ${pages(screenplay.summary.pageCount)}`;
  return meta;
}
