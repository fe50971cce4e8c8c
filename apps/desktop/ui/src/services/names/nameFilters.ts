/**
 * Filtering, sorting and describing the names of the Names Database, and the random pick of
 * "Surprise me". Counts and ranks are written the United States way (40,679).
 */

import { firstDecade, type FirstNameEntry, type SurnameEntry } from "./namesData";

export type NameMatch = "starts" | "contains" | "ends";
export type NameGender = "any" | "girls" | "boys" | "unisex";
export type NameSort = "popular" | "alphabetical";

/** What the lists are narrowed and ordered by. */
export interface NameFilter {
  query: string;
  match: NameMatch;
  gender: NameGender;
  /** A decade's first year, or null for any. */
  decade: number | null;
  sort: NameSort;
}

export const defaultNameFilter: NameFilter = {
  query: "",
  match: "starts",
  gender: "any",
  decade: null,
  sort: "popular",
};

const usNumbers = new Intl.NumberFormat("en-US");

/** `value` with United States thousands separators. */
export function usCount(value: number): string {
  return usNumbers.format(value);
}

/** `text` decomposed, without combining marks, lower-cased: "Émile" → "emile". */
function foldForSearch(text: string): string {
  return text.normalize("NFD").replace(/\p{M}/gu, "").toLocaleLowerCase();
}

/** A test of a name against `filter`'s query and match; every name passes an empty query. */
function queryTest(filter: NameFilter): (entry: { name: string }) => boolean {
  const query = foldForSearch(filter.query.trim());
  if (query === "") return () => true;
  const fold = foldedName;
  switch (filter.match) {
    case "starts":
      return (entry) => fold(entry).startsWith(query);
    case "ends":
      return (entry) => fold(entry).endsWith(query);
    case "contains":
      return (entry) => fold(entry).includes(query);
  }
}

// Folding is most of a keystroke's cost; each entry is folded once per run.
const folded = new WeakMap<object, string>();

function foldedName(entry: { name: string }): string {
  let text = folded.get(entry);
  if (text === undefined) {
    text = foldForSearch(entry.name);
    folded.set(entry, text);
  }
  return text;
}

function genderTest(gender: NameGender): (girls: number) => boolean {
  switch (gender) {
    case "girls":
      return (girls) => girls >= 60;
    case "boys":
      return (girls) => girls <= 40;
    case "unisex":
      return (girls) => girls >= 20 && girls <= 80;
    case "any":
      return () => true;
  }
}

const collator = new Intl.Collator();

function sorted<T extends { name: string; rank: number }>(entries: T[], sort: NameSort): T[] {
  return sort === "alphabetical"
    ? entries.sort((a, b) => collator.compare(a.name, b.name))
    : entries.sort((a, b) => a.rank - b.rank);
}

/** The first names passing `filter`'s query, gender and decade, in its order. */
export function filterFirstNames(
  names: readonly FirstNameEntry[],
  filter: NameFilter,
): FirstNameEntry[] {
  const query = queryTest(filter);
  const gender = genderTest(filter.gender);
  const bit = filter.decade === null ? 0 : 1 << Math.round((filter.decade - firstDecade) / 10);
  return sorted(
    names.filter(
      (entry) => gender(entry.girls) && (bit === 0 || (entry.decades & bit) !== 0) && query(entry),
    ),
    filter.sort,
  );
}

/** The surnames passing `filter`'s query, in its order; gender and decade do not apply. */
export function filterSurnames(names: readonly SurnameEntry[], filter: NameFilter): SurnameEntry[] {
  return sorted(names.filter(queryTest(filter)), filter.sort);
}

/** "Girls", "Boys", "Mostly girls (72%)", "Mostly boys (69%)" or "Unisex (50% girls)". */
export function genderText(girls: number): string {
  if (girls >= 95) return "Girls";
  if (girls <= 5) return "Boys";
  if (girls >= 60) return `Mostly girls (${girls}%)`;
  if (girls <= 40) return `Mostly boys (${100 - girls}%)`;
  return `Unisex (${girls}% girls)`;
}

/** The runs of set decades: "1880s–1900s, 1950s"; empty for none. */
export function decadeRunsText(bits: number): string {
  const runs: string[] = [];
  let start = -1;
  for (let i = 0; i <= 15; i += 1) {
    const set = i < 15 && (bits & (1 << i)) !== 0;
    if (set && start < 0) start = i;
    if (!set && start >= 0) {
      const first = firstDecade + 10 * start;
      const last = firstDecade + 10 * (i - 1);
      runs.push(first === last ? `${first}s` : `${first}s–${last}s`);
      start = -1;
    }
  }
  return runs.join(", ");
}

/** "Mostly girls (72%) · popular 1950s–1970s · #120 overall". */
export function firstNameDescription(entry: FirstNameEntry): string {
  const runs = decadeRunsText(entry.decades);
  return [
    genderText(entry.girls),
    runs !== "" ? `popular ${runs}` : `most given in the ${entry.peak}s`,
    `#${usCount(entry.rank)} overall`,
  ].join(" · ");
}

/** "#12 most common surname in the 1990 US census". */
export function surnameDescription(entry: SurnameEntry): string {
  return `#${usCount(entry.rank)} most common surname in the 1990 US census`;
}

/** One entry of `list` chosen uniformly at random, or null for an empty list. */
export function pickRandom<T>(list: readonly T[], random: () => number = Math.random): T | null {
  if (list.length === 0) return null;
  return list[Math.min(list.length - 1, Math.floor(random() * list.length))] ?? null;
}
