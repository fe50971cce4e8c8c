/**
 * Shared rules of the planning views: the cast list, outline layer names and breakdown categories.
 * The native side applies the same rules when it prints the cast list, writes FDX and validates a
 * document.
 */

import { characterNameKey, cueWithExtensions } from "./cues";
import type { ScreenplayElement, TagCategory } from "./document";
import type { CastListOrder } from "./settings";
import { trimWhiteSpace } from "./unicodeText";

/** One line of the cast list. */
export interface CastListEntry {
  /** The character's name key. */
  name: string;
  /** The profile's description, trimmed; empty without one. */
  description: string;
  /** The number of cues. */
  speeches: number;
}

/** What the cast list reads of a character profile. */
export interface CastProfile {
  name: string;
  description?: string;
  omit_from_cast_list?: boolean;
}

/**
 * Compares two texts by code points (not UTF-16 units, which order characters outside the Basic
 * Multilingual Plane before U+E000…U+FFFF): the first difference decides, else the shorter first.
 */
export function compareCodePoints(a: string, b: string): number {
  const left = Array.from(a);
  const right = Array.from(b);
  const length = Math.min(left.length, right.length);
  for (let i = 0; i < length; i += 1) {
    const difference = left[i]!.codePointAt(0)! - right[i]!.codePointAt(0)!;
    if (difference !== 0) return difference;
  }
  return left.length - right.length;
}

/** The name key of a cue: the key of the cue as printed, so extensions never take part. */
export function castNameKey(cue: Pick<ScreenplayElement, "text" | "character_extensions">): string {
  return characterNameKey(cueWithExtensions(cue.text, cue.character_extensions ?? []));
}

/**
 * The cast list: one entry per name key, first the cues' names in order of first appearance (each
 * cue one speech), then the names of profiles no cue uses (0 speeches). A profile with an empty key,
 * or with the key of an earlier profile, is ignored; a profile gives its entry the trimmed
 * description, and one left off the cast list removes its entry. Then ordered by `order`.
 */
export function buildCastList(
  elements: readonly ScreenplayElement[],
  profiles: readonly CastProfile[],
  order: CastListOrder = "appearance",
): CastListEntry[] {
  const entries = new Map<string, CastListEntry>();
  const entryFor = (key: string) => {
    let entry = entries.get(key);
    if (!entry) {
      entry = { name: key, description: "", speeches: 0 };
      entries.set(key, entry);
    }
    return entry;
  };
  for (const element of elements) {
    if (element.type !== "character") continue;
    const key = castNameKey(element);
    if (key !== "") entryFor(key).speeches += 1;
  }
  const seen = new Set<string>();
  const leftOff = new Set<string>();
  for (const profile of profiles) {
    const key = characterNameKey(profile.name);
    if (key === "" || seen.has(key)) continue;
    seen.add(key);
    entryFor(key).description = trimWhiteSpace(profile.description ?? "");
    if (profile.omit_from_cast_list === true) leftOff.add(key);
  }
  const list = [...entries.values()].filter((entry) => !leftOff.has(entry.name));
  if (order === "speeches") list.sort((a, b) => b.speeches - a.speeches);
  else if (order === "alphabetical") list.sort((a, b) => compareCodePoints(a.name, b.name));
  return list;
}

/** The default name of outline layer n (from 1): "Outline 1", …. */
export function defaultLayerName(n: number): string {
  return `Outline ${n}`;
}

/**
 * The layer names shown: the stored names, or the default names of layers 1 and 2 when none are
 * stored, extended with default names up to the deepest level any item uses.
 */
export function outlineLayerNames(
  stored: readonly string[] | null | undefined,
  items: readonly { level: number }[],
): string[] {
  const names =
    stored && stored.length > 0 ? stored.slice() : [defaultLayerName(1), defaultLayerName(2)];
  const deepest = items.reduce((max, item) => Math.max(max, item.level), 0);
  while (names.length < deepest) names.push(defaultLayerName(names.length + 1));
  return names;
}

/**
 * True when the name can name a layer: not empty, no white space at either end, at most 40
 * characters and no control character.
 */
export function isValidLayerName(name: string): boolean {
  return (
    name !== "" &&
    trimWhiteSpace(name) === name &&
    Array.from(name).length <= 40 &&
    !/[\u0000-\u001f\u007f-\u009f]/u.test(name)
  );
}

/** The twenty-five built-in breakdown categories, in their fixed order. */
export const builtinTagCategories: readonly Readonly<Required<TagCategory>>[] = (
  [
    ["cast", "Cast Members", "#e53935", "highlight"],
    ["extras", "Extras", "#fdd835", "highlight"],
    ["background", "Background Actors", "#43a047", "highlight"],
    ["stunts", "Stunts", "#fb8c00", "highlight"],
    ["vehicles", "Vehicles", "#ec407a", "highlight"],
    ["props", "Props", "#8e24aa", "highlight"],
    ["camera", "Camera", "#5c6bc0", "highlight"],
    ["special_effects", "Special Effects", "#1e88e5", "highlight"],
    ["wardrobe", "Wardrobe", "#37474f", "circle"],
    ["makeup", "Makeup/Hair", "#37474f", "asterisk"],
    ["animals", "Animals", "#f48fb1", "highlight"],
    ["animal_wrangler", "Animal Wrangler", "#c2185b", "highlight"],
    ["music", "Music", "#795548", "highlight"],
    ["sound", "Sound", "#a1887f", "highlight"],
    ["art_department", "Art Department", "#7cb342", "highlight"],
    ["set_dressing", "Set Dressing", "#9e9d24", "highlight"],
    ["greenery", "Greenery", "#2e7d32", "highlight"],
    ["special_equipment", "Special Equipment", "#37474f", "box"],
    ["security", "Security", "#546e7a", "highlight"],
    ["additional_labor", "Additional Labor", "#78909c", "highlight"],
    ["visual_effects", "Visual Effects", "#00897b", "highlight"],
    ["mechanical_effects", "Mechanical Effects", "#0277bd", "highlight"],
    ["locations", "Locations", "#00acc1", "highlight"],
    ["miscellaneous", "Miscellaneous", "#bdbdbd", "highlight"],
    ["notes", "Notes", "#37474f", "underline"],
  ] as const
).map(([id, name, color, mark]) => ({ id, name, color, mark }));

/** The categories in use: the document's own when it has any, else the built-in ones. */
export function tagCategories(
  breakdown: { categories?: readonly TagCategory[] } | null | undefined,
): TagCategory[] {
  const own = breakdown?.categories ?? [];
  return own.length > 0 ? own.slice() : builtinTagCategories.map((category) => ({ ...category }));
}

const hyphenatedUuid =
  "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}";
const uuidForms = new RegExp(
  `^(?:[0-9a-fA-F]{32}|${hyphenatedUuid}|\\{${hyphenatedUuid}\\}|[uU][rR][nN]:[uU][uU][iI][dD]:${hyphenatedUuid})$`,
);

/**
 * True when the id may be a category id: one of the twenty-five built-in ids (exactly) or a UUID in
 * one of its four text forms (32 hex digits, hyphenated, hyphenated in braces, or after "urn:uuid:"
 * in any letter case).
 */
export function isBuiltinCategory(id: string): boolean {
  return builtinTagCategories.some((category) => category.id === id) || uuidForms.test(id);
}
