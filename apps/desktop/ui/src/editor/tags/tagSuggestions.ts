/**
 * Tag suggestions: words written in capitals in action (sounds, props, effects by screenplay
 * habit) with a guessed department, and people of the Characters list who never speak, for the
 * cast. Recomputed from the elements, breakdown and profiles whenever they change; never stored.
 */

import type { Breakdown, CharacterProfile, ScreenplayElement } from "../../model/document";
import { characterNameKey } from "../../model/cues";
import { whiteSpaceClass } from "../../model/unicodeText";
import { determiners, neverCountWords, suggestionWordLists } from "./suggestionWords";
import { mentionPattern, normalizeTagName } from "./tagNames";

/** One suggested word. */
interface TagSuggestion {
  /** Normalized: upper case, single spaces. */
  text: string;
  category: string;
  /** Indexes of the scenes it occurs in, each once, in order of first occurrence. */
  scenes: number[];
  reason: string;
}

const soundReason = "Capitalised in action (a sound)";
const propReason = "Capitalised in action (a prop)";
const silentCastReason = "A character in your Characters list who never speaks";

/**
 * Per element, its scene's index: one more at each scene heading; after an act boundary, and
 * before the first heading, −1 (no scene).
 */
export function sceneIndexOfElements(
  elements: readonly Pick<ScreenplayElement, "type">[],
): number[] {
  let heading = -1;
  let current = -1;
  return elements.map((element) => {
    if (element.type === "scene_heading") current = heading += 1;
    else if (element.type === "new_act" || element.type === "end_of_act") current = -1;
    return current;
  });
}

/** The department and reason of a capital run, from its words and the words around it. */
export function classifyCapitalWord(
  run: string,
  previous: string,
  next: string,
): { category: string; reason: string } {
  const singular = run.endsWith("S") && run.length > 3 ? run.slice(0, -1) : run;
  const either = (words: ReadonlySet<string>) => words.has(run) || words.has(singular);
  const { vehicles, animals, weapons, effects, wardrobe } = suggestionWordLists;
  for (const list of [vehicles, animals, weapons]) {
    if (either(list.words)) return { category: list.category, reason: list.reason };
  }
  if (effects.words.has(run)) return { category: effects.category, reason: effects.reason };
  if (either(wardrobe.words)) return { category: wardrobe.category, reason: wardrobe.reason };
  const nextWord = next.replace(/\P{L}+$/u, "");
  const thing = determiners.has(previous.toUpperCase()) || nextWord.toUpperCase() === "OF";
  if (thing && !/^\p{Ll}*s$/u.test(nextWord)) return { category: "props", reason: propReason };
  return { category: "sound", reason: soundReason };
}

// Capital words of two or more characters joined by spaces or tabs, not inside a longer word.
const capitalRun =
  /(?<![\p{L}\p{N}'])\p{Lu}[\p{Lu}'-]+(?:[ \t]+\p{Lu}[\p{Lu}'-]+)*(?![\p{L}\p{N}])/gu;
const blanks = new RegExp(`[${whiteSpaceClass}]+`, "u");

function lastToken(text: string): string {
  const tokens = text.split(blanks).filter((token) => token !== "");
  return tokens[tokens.length - 1] ?? "";
}

function firstToken(text: string): string {
  return text.split(blanks).find((token) => token !== "") ?? "";
}

/** The suggestions for a script, in order of first occurrence. */
export function suggestTags(
  elements: readonly ScreenplayElement[],
  breakdown: Breakdown,
  profiles: readonly CharacterProfile[],
): TagSuggestion[] {
  const known = new Set((breakdown.items ?? []).map((item) => normalizeTagName(item.name)));
  const ignored = new Set((breakdown.ignored_suggestions ?? []).map(normalizeTagName));
  const speaking = new Set<string>();
  for (const element of elements) {
    if (element.type === "character")
      speaking.add(characterNameKey(element.text).toLocaleUpperCase());
  }
  const silent: { name: string; pattern: RegExp }[] = [];
  for (const profile of profiles) {
    const name = characterNameKey(profile.name).toLocaleUpperCase();
    const pattern = name !== "" && !speaking.has(name) ? mentionPattern(name) : null;
    if (pattern && !silent.some((entry) => entry.name === name)) silent.push({ name, pattern });
  }
  const found = new Map<string, TagSuggestion>();
  const record = (text: string, category: string, reason: string, scene: number) => {
    const key = normalizeTagName(text);
    if (key === "" || known.has(key) || ignored.has(key)) return;
    const entry = found.get(key);
    if (entry) {
      if (scene >= 0 && !entry.scenes.includes(scene)) entry.scenes.push(scene);
    } else found.set(key, { text: key, category, reason, scenes: scene >= 0 ? [scene] : [] });
  };
  const sceneOf = sceneIndexOfElements(elements);
  elements.forEach((element, index) => {
    if (element.type !== "action") return;
    const text = element.text;
    const scene = sceneOf[index]!;
    capitalRun.lastIndex = 0;
    for (let match = capitalRun.exec(text); match; match = capitalRun.exec(text)) {
      const run = match[0].replace(/['-]+$/u, "");
      const words = run.split(/[ \t]+/u);
      if (run.length < 3 || words.every((word) => neverCountWords.has(word))) continue;
      if (speaking.has(normalizeTagName(run))) continue;
      const previous = lastToken(text.slice(0, match.index));
      const next = firstToken(text.slice(match.index + match[0].length));
      const { category, reason } = classifyCapitalWord(run, previous, next);
      record(run, category, reason, scene);
    }
    for (const entry of silent) {
      entry.pattern.lastIndex = 0;
      if (entry.pattern.test(text)) record(entry.name, "cast", silentCastReason, scene);
    }
  });
  return [...found.values()];
}
