/**
 * The characters of a screenplay as the Characters dialog and the reports see them: one summary
 * per name key of the cues and profiles, with speeches, words, scenes, extensions and mentions;
 * and the small texts and settings the dialog needs. Pure functions; none changes its inputs.
 */

import { namePattern } from "../../editor/scenes/characterCommands";
import { castNameKey } from "../../model/castList";
import {
  characterNameKey,
  cueWithExtensions,
  splitCharacterExtensions,
  speechBlockEnd,
} from "../../model/cues";
import { countWords } from "../../model/dates";
import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { CastListOrder, DocumentSettings } from "../../model/settings";
import { trimWhiteSpace } from "../../model/unicodeText";

/** The cast list orders with their labels; "appearance" is the default and is never stored. */
export const castListOrders: readonly { value: CastListOrder; label: string }[] = [
  { value: "appearance", label: "Order of appearance" },
  { value: "speeches", label: "Most speeches first" },
  { value: "alphabetical", label: "Alphabetical" },
];

/** A scene a character speaks in. */
interface CharacterScene {
  /** Position among the scene headings, from 0. */
  position: number;
  /** The scene heading's element id. */
  id: string;
  label: string;
}

/** One character: the cues and the profile of one name key. */
export interface CharacterSummary {
  key: string;
  /** The profile's trimmed name, else the first cue's name part. */
  name: string;
  profile: CharacterProfile | null;
  speeches: number;
  /** Words of dialogue and lyrics in the speeches. */
  words: number;
  scenes: CharacterScene[];
  /** Extensions used on the cues, upper-cased, in order of first use. */
  extensions: string[];
  /** Element index of the first cue, −1 without one. */
  firstCue: number;
  /** Whole-word occurrences of the key in the text of every element that is not a cue. */
  mentions: number;
}

/** "1 speech", "2 speeches": n, a blank and the word, plural unless n is 1. */
export function pluralCount(n: number, word: string, plural = `${word}s`): string {
  return `${n} ${n === 1 ? word : plural}`;
}

/** The settings with `cast_list_order` set, or removed for "appearance". */
export function withCastListOrder(
  settings: DocumentSettings,
  order: CastListOrder,
): DocumentSettings {
  const { cast_list_order: _old, ...rest } = settings;
  return order === "appearance" ? rest : { ...rest, cast_list_order: order };
}

/** Whole-word matches of `name` in the elements that are not character cues; 0 for a blank name. */
function countMentions(elements: readonly ScreenplayElement[], name: string): number {
  const pattern = namePattern(name);
  if (!pattern) return 0;
  let count = 0;
  for (const element of elements) {
    if (element.type === "character") continue;
    pattern.lastIndex = 0;
    while (pattern.exec(element.text)) count += 1;
  }
  return count;
}

/** The cue as printed, split into its name part ("^" removed, trimmed) and extensions. */
function cueParts(cue: ScreenplayElement): { name: string; extensions: string[] } {
  const split = splitCharacterExtensions(
    cueWithExtensions(cue.text, cue.character_extensions ?? []),
  );
  return { name: trimWhiteSpace(split.name.replace(/\^/g, "")), extensions: split.extensions };
}

/** One summary per character: first by first cue, then those with only a profile. */
export function characterSummaries(
  elements: readonly ScreenplayElement[],
  profiles: readonly CharacterProfile[],
): CharacterSummary[] {
  const summaries = new Map<string, CharacterSummary>();
  const start = (key: string, name: string) => {
    const summary: CharacterSummary = {
      key,
      name,
      profile: null,
      speeches: 0,
      words: 0,
      scenes: [],
      extensions: [],
      firstCue: -1,
      mentions: 0,
    };
    summaries.set(key, summary);
    return summary;
  };
  let scene: CharacterScene | null = null;
  let position = -1;
  elements.forEach((element, i) => {
    if (element.type === "scene_heading") {
      position += 1;
      scene = { position, id: element.id, label: trimWhiteSpace(element.text) || "Untitled scene" };
      return;
    }
    if (element.type !== "character") return;
    const key = castNameKey(element);
    if (key === "") return;
    const parts = cueParts(element);
    const summary = summaries.get(key) ?? start(key, parts.name);
    if (summary.firstCue < 0) summary.firstCue = i;
    summary.speeches += 1;
    for (const extension of parts.extensions) {
      const upper = extension.toUpperCase();
      if (!summary.extensions.includes(upper)) summary.extensions.push(upper);
    }
    const end = speechBlockEnd(elements, i);
    if (end !== null) {
      const spoken = elements
        .slice(i + 1, end)
        .filter((line) => line.type === "dialogue" || line.type === "lyrics");
      summary.words += countWords(spoken);
    }
    if (scene && summary.scenes.at(-1) !== scene) summary.scenes.push(scene);
  });
  for (const profile of profiles) {
    const name = trimWhiteSpace(String(profile.name ?? ""));
    const key = characterNameKey(name);
    if (key === "") continue;
    const summary = summaries.get(key) ?? start(key, name);
    if (summary.profile) continue;
    summary.profile = profile;
    summary.name = name;
  }
  const list = [...summaries.values()];
  for (const summary of list) summary.mentions = countMentions(elements, summary.key);
  return list;
}

/** The sorts of the character list. */
export type CharacterSort = "speeches" | "appearance" | "name";

/** The character list's sort menu, in order. */
export const characterSorts: readonly { value: CharacterSort; label: string }[] = [
  { value: "speeches", label: "Most speeches" },
  { value: "appearance", label: "Order of appearance" },
  { value: "name", label: "Name" },
];

/**
 * The summaries matching `query` (display name or actor, lower-cased by the locale) in `sort`
 * order: most speeches first (stable), as listed, or name keys by the locale's collation.
 */
export function listedCharacters(
  summaries: readonly CharacterSummary[],
  query: string,
  sort: CharacterSort,
): CharacterSummary[] {
  const needle = trimWhiteSpace(query).toLocaleLowerCase();
  const shown = summaries.filter(
    (summary) =>
      needle === "" ||
      summary.name.toLocaleLowerCase().includes(needle) ||
      String(summary.profile?.actor ?? "")
        .toLocaleLowerCase()
        .includes(needle),
  );
  if (sort === "speeches") shown.sort((a, b) => b.speeches - a.speeches);
  else if (sort === "name") shown.sort((a, b) => a.key.localeCompare(b.key));
  return shown;
}
