/**
 * Completions for a cue: an extension after an open parenthesis, otherwise the characters most
 * likely to speak next, best first.
 *
 * The prediction scores every known speaker: speakers heard recently in the scene rank high, the
 * one before the latest highest (dialogue alternates), the latest speaker low (rarely speaks
 * twice in a row), a name mentioned in the action since the last line gains, and the speaker of
 * the next cue below the caret loses most (the writer is inserting a line before theirs).
 */

import { characterExtensions, characterNameKey, splitCharacterExtensions } from "../../model/cues";
import type { ElementType } from "../../model/elementTypes";
import { trimWhiteSpace } from "../../model/unicodeText";
import { leadingBlanks, matchSuggestions, type SuggestionMatch } from "./lists";

/** An element as the completions read it; a cue's text includes its extensions. */
export interface TypedText {
  type: ElementType;
  text: string;
}

/**
 * The extensions offered after an open parenthesis: the standard ones, then every other
 * extension on the script's cues in script order, each once (compared in upper case).
 */
export function knownExtensions(elements: readonly TypedText[]): string[] {
  const known = [...characterExtensions];
  const seen = new Set(known.map((extension) => extension.toLocaleUpperCase()));
  for (const element of elements) {
    if (element.type !== "character") continue;
    for (const extension of splitCharacterExtensions(element.text).extensions) {
      const key = extension.toLocaleUpperCase();
      if (seen.has(key)) continue;
      seen.add(key);
      known.push(extension);
    }
  }
  return known;
}

const descriptionTypes: ReadonlySet<ElementType> = new Set([
  "scene_heading",
  "action",
  "general_text",
  "shot",
  "centered",
]);

/** The texts of the description elements from `from` up to (not including) `to`. */
function descriptionText(elements: readonly TypedText[], from: number, to: number): string {
  const texts: string[] = [];
  for (let i = from; i < to; i += 1) {
    if (descriptionTypes.has(elements[i]!.type)) texts.push(elements[i]!.text);
  }
  return texts.join("\n");
}

/** True when `key` stands in `text` as a whole word, ignoring case. */
function mentions(text: string, key: string): boolean {
  const escaped = key.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");
  return new RegExp(`(?<![\\p{L}\\p{N}])${escaped}(?![\\p{L}\\p{N}])`, "iu").test(text);
}

/**
 * The names of the speakers likely to speak at the cue with index `at`, best first. Candidates
 * are the script's other cues and the `extraNames` (cast profiles).
 */
export function predictNextSpeaker(
  elements: readonly TypedText[],
  at: number,
  extraNames: readonly string[] = [],
): string[] {
  const candidates = new Map<string, { count: number; display: string }>();
  elements.forEach((element, index) => {
    if (element.type !== "character" || index === at) return;
    const key = characterNameKey(element.text);
    if (key === "") return;
    const candidate = candidates.get(key);
    if (candidate) {
      candidate.count += 1;
      return;
    }
    const name = trimWhiteSpace(splitCharacterExtensions(element.text).name.replaceAll("^", ""));
    candidates.set(key, { count: 1, display: characterNameKey(name) === key ? name : key });
  });
  for (const name of extraNames) {
    const key = characterNameKey(name);
    if (key !== "" && !candidates.has(key)) {
      candidates.set(key, { count: 0, display: trimWhiteSpace(name) });
    }
  }
  if (candidates.size === 0) return [];

  let sceneStart = 0;
  for (let i = Math.min(at, elements.length) - 1; i >= 0; i -= 1) {
    if (elements[i]!.type === "scene_heading") {
      sceneStart = i;
      break;
    }
  }
  const speakers: { key: string; index: number }[] = [];
  for (let i = sceneStart; i < at && i < elements.length; i += 1) {
    if (elements[i]!.type !== "character") continue;
    const key = characterNameKey(elements[i]!.text);
    if (key !== "") speakers.push({ key, index: i });
  }
  const latest = speakers[speakers.length - 1];
  const previous = [...speakers].reverse().find((speaker) => speaker.key !== latest?.key);
  const recency: string[] = [];
  for (let i = speakers.length - 1; i >= 0; i -= 1) {
    if (!recency.includes(speakers[i]!.key)) recency.push(speakers[i]!.key);
  }
  let following: string | null = null;
  for (let i = at + 1; i < elements.length && elements[i]!.type !== "scene_heading"; i += 1) {
    if (elements[i]!.type === "character") {
      following = characterNameKey(elements[i]!.text);
      break;
    }
  }
  const recent = descriptionText(elements, latest ? latest.index + 1 : sceneStart, at);
  const scene = descriptionText(elements, sceneStart, at);

  const scored = [...candidates].map(([key, { count, display }]) => {
    let score = Math.log2(1 + count) * 4;
    const rank = recency.indexOf(key);
    if (rank >= 0) score += 25 + 10 / (rank + 1);
    if (key === previous?.key) score += 50;
    if (key === latest?.key) score -= recency.length >= 2 ? 45 : 10;
    if (mentions(recent, key)) score += 40;
    else if (mentions(scene, key)) score += 12;
    if (key === following) score -= 90;
    return { key, count, display, score };
  });
  scored.sort((a, b) => b.score - a.score || b.count - a.count || a.key.localeCompare(b.key));
  return scored.map((entry) => entry.display);
}

/**
 * The completions for a cue's text: after an open parenthesis that is not closed the known
 * extensions in parentheses; nothing once the last parenthesis is closed; otherwise the
 * predicted speakers. Offsets are inside the text.
 */
export function cueSuggestions(
  text: string,
  elements: readonly TypedText[],
  at: number,
  castNames: readonly string[] = [],
): SuggestionMatch | null {
  const open = text.lastIndexOf("(");
  if (open >= 0) {
    if (text.indexOf(")", open) >= 0) return null;
    const query = text.slice(open);
    const entries = knownExtensions(elements).map((extension) => `(${extension})`);
    const suggestions = matchSuggestions(entries, query);
    return suggestions.length > 0
      ? { segment: "extension", query, from: open, to: text.length, suggestions }
      : null;
  }
  const from = leadingBlanks(text);
  const query = text.slice(from);
  const suggestions = matchSuggestions(predictNextSpeaker(elements, at, castNames), query);
  return suggestions.length > 0
    ? { segment: "character", query, from, to: text.length, suggestions }
    : null;
}
