// Which library entries the home screen shows and in what order: the stored sort choice, the
// filter, the search and the sorts of the library and of a project's screenplays, the greeting
// and the screenplay the Continue Writing panel offers.

import { fileNameOfPath } from "./libraryPaths";
import type { LibraryEntry, ProjectScreenplayEntry } from "./libraryRecords";

export type HomeSort = "opened" | "modified" | "title";
export type HomeFilter = "all" | "project" | "screenplay";

/** The home screen's stored choices ("brevane.home-prefs"). */
interface HomePrefs {
  sort: HomeSort;
}

export const homeSortLabels: Readonly<Record<HomeSort, string>> = {
  opened: "Recently opened",
  modified: "Last modified",
  title: "Title (A–Z)",
};

export const homeFilterLabels: Readonly<Record<HomeFilter, string>> = {
  all: "All",
  project: "Projects",
  screenplay: "Screenplays",
};

/** The stored value read as prefs: anything but one of the three sorts gives "opened". */
export function parseHomePrefs(stored: unknown): HomePrefs {
  const sort = (stored as { sort?: unknown } | null)?.sort;
  return {
    sort: typeof sort === "string" && sort in homeSortLabels ? (sort as HomeSort) : "opened",
  };
}

/** Compares texts as people read them: case and accents ignored, numbers by value. */
const titleCollator = new Intl.Collator(undefined, { sensitivity: "base", numeric: true });

/** The title an entry sorts by: its own, or its file name when it has none. */
function sortTitle(entry: LibraryEntry): string {
  return entry.title || fileNameOfPath(entry.path);
}

/** Favourites first, then by the sort; ties go by title. A stable sort of a copy. */
export function sortHomeEntries(entries: readonly LibraryEntry[], sort: HomeSort): LibraryEntry[] {
  const time = (entry: LibraryEntry) =>
    sort === "modified" ? (entry.modifiedAt ?? 0) : (entry.openedAt ?? entry.addedAt);
  return [...entries].sort((a, b) => {
    if (a.favorite !== b.favorite) return a.favorite ? -1 : 1;
    if (sort !== "title") {
      const later = time(b) - time(a);
      if (later !== 0) return later;
    }
    return titleCollator.compare(sortTitle(a), sortTitle(b));
  });
}

/** A project's screenplays in the order of the sort; "modified" keeps the snapshot's order. */
export function sortProjectScreenplays(
  screenplays: readonly ProjectScreenplayEntry[],
  sort: HomeSort,
): ProjectScreenplayEntry[] {
  if (sort === "modified") return [...screenplays];
  if (sort === "title")
    return [...screenplays].sort((a, b) => titleCollator.compare(a.name, b.name));
  return [...screenplays].sort(
    (a, b) => (b.openedAt ?? 0) - (a.openedAt ?? 0) || (b.modifiedAt ?? 0) - (a.modifiedAt ?? 0),
  );
}

/** The words of a search: lower-cased, split at white space. */
export function searchWords(text: string): string[] {
  return text
    .toLocaleLowerCase()
    .split(/\s+/)
    .filter((word) => word !== "");
}

/** True when every word occurs in the entry's titles, file name or screenplay names. */
function matchesHomeSearch(entry: LibraryEntry, words: readonly string[]): boolean {
  if (words.length === 0) return true;
  const haystack = [
    entry.title,
    fileNameOfPath(entry.path),
    ...entry.screenplays.flatMap((screenplay) => [
      screenplay.name,
      screenplay.summary?.title ?? "",
    ]),
  ]
    .join("\n")
    .toLocaleLowerCase();
  return words.every((word) => haystack.includes(word));
}

/** The entries the grids show, in order; the favourites apart from the rest. */
export function visibleHomeEntries(
  entries: readonly LibraryEntry[],
  filter: HomeFilter,
  search: string,
  sort: HomeSort,
): { favorites: LibraryEntry[]; others: LibraryEntry[] } {
  const words = searchWords(search);
  const shown = sortHomeEntries(
    entries.filter(
      (entry) => (filter === "all" || entry.kind === filter) && matchesHomeSearch(entry, words),
    ),
    sort,
  );
  return {
    favorites: shown.filter((entry) => entry.favorite),
    others: shown.filter((entry) => !entry.favorite),
  };
}

/** The greeting for the local hour of `now`. */
export function greeting(now: Date = new Date()): string {
  const hour = now.getHours();
  if (hour < 5) return "Writing late tonight";
  if (hour < 12) return "Good morning";
  if (hour < 18) return "Good afternoon";
  return "Good evening";
}

/** The screenplay opened last that is readable and not missing, with its entry. */
export function lastOpenedScreenplay(
  entries: readonly LibraryEntry[],
): { entry: LibraryEntry; screenplay: ProjectScreenplayEntry } | null {
  let found: { entry: LibraryEntry; screenplay: ProjectScreenplayEntry } | null = null;
  for (const entry of entries) {
    if (entry.missing) continue;
    for (const screenplay of entry.screenplays) {
      if (screenplay.openedAt === null || screenplay.error !== null) continue;
      if (!found || screenplay.openedAt > (found.screenplay.openedAt ?? 0))
        found = { entry, screenplay };
    }
  }
  return found;
}
