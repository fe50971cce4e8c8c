/**
 * The board filter, and the character names and tags the board's fields offer. Names, tags and
 * queries are compared case-folded by the web view's locale rules.
 */

import type { Beat, ScreenplayElement } from "../../model/document";
import type { NormalBeatBoard } from "../../model/boardRecords";

type BeatLinkFilter = "any" | "linked" | "unlinked";

/** What the board shows: beats matching every part that is set. */
export interface BeatFilter {
  query: string;
  character: string | null;
  tag: string | null;
  groupId: string | null;
  link: BeatLinkFilter;
  color: string | null;
}

export const emptyBeatFilter: BeatFilter = {
  query: "",
  character: null,
  tag: null,
  groupId: null,
  link: "any",
  color: null,
};

const collator = new Intl.Collator();

/** The text in lower case by the locale's rules, for comparing names, tags and queries. */
export function foldCase(text: string): string {
  return text.toLocaleLowerCase();
}

/** True when some part of the filter narrows the board. */
export function isBeatFilterActive(filter: BeatFilter): boolean {
  return (
    filter.query.trim() !== "" ||
    !!filter.character ||
    !!filter.tag ||
    !!filter.groupId ||
    !!filter.color ||
    filter.link !== "any"
  );
}

/** True when the beat passes every part of the filter that is set. */
export function beatMatchesFilter(
  beat: Beat,
  filter: BeatFilter,
  membership: ReadonlyMap<string, readonly string[]>,
): boolean {
  const tags = beat.tags ?? [];
  const characters = beat.characters ?? [];
  const query = foldCase(filter.query.trim());
  if (query) {
    const texts = [beat.title, beat.body ?? "", ...tags, ...characters];
    if (!texts.some((text) => foldCase(text).includes(query))) return false;
  }
  if (filter.character) {
    const wanted = foldCase(filter.character);
    if (!characters.some((name) => foldCase(name) === wanted)) return false;
  }
  if (filter.tag) {
    const wanted = foldCase(filter.tag);
    if (!tags.some((tag) => foldCase(tag) === wanted)) return false;
  }
  if (filter.groupId && !membership.get(beat.id)?.includes(filter.groupId)) return false;
  const linked = (beat.scene_ids ?? []).length > 0;
  if (filter.link === "linked" && !linked) return false;
  if (filter.link === "unlinked" && linked) return false;
  if (filter.color && (beat.color ?? "") !== filter.color) return false;
  return true;
}

/** The name with every parenthesised part and every "^" removed, trimmed. */
export function bareCharacterName(text: string): string {
  return text
    .replace(/\([^)]*\)/g, "")
    .replace(/\^/g, "")
    .trim();
}

/** Trimmed, non-empty names, the first written form of each folded form, in locale order. */
export function uniqueSortedNames(list: readonly string[]): string[] {
  const seen = new Set<string>();
  const names: string[] = [];
  for (const entry of list) {
    const name = entry.trim();
    const key = foldCase(name);
    if (!name || seen.has(key)) continue;
    seen.add(key);
    names.push(name);
  }
  return names.sort(collator.compare);
}

/** Every tag used on the board. */
export function boardTags(board: NormalBeatBoard): string[] {
  return uniqueSortedNames(board.beats.flatMap((beat) => beat.tags ?? []));
}

/**
 * The character names to offer: those typed on beats, then the script's cue names (without
 * extensions or the dual-dialogue mark) that no beat already names.
 */
export function boardCharacterNames(
  board: NormalBeatBoard,
  elements: readonly ScreenplayElement[],
): string[] {
  const onBeats = board.beats.flatMap((beat) => beat.characters ?? []);
  const folded = new Set(onBeats.map((name) => foldCase(name.trim())));
  const fromScript = elements
    .filter((element) => element.type === "character")
    .map((element) => bareCharacterName(element.text))
    .filter((name) => !folded.has(foldCase(name)));
  return uniqueSortedNames([...onBeats, ...fromScript]);
}
