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
import { leadingBlanks, matchSuggestions, offeredFor, type SuggestionMatch } from "./lists";
import { mentionsIn } from "./mentions";

/** A cue's speaker: the key that compares cues, the name as shown, and its extensions. */
export interface Speaker {
  key: string;
  display: string;
  extensions: readonly string[];
}

/** An element as the completions read it; a cue's text includes its extensions. */
export interface TypedText {
  type: ElementType;
  text: string;
  /** A cue's speaker, when already worked out (it is worked out from the text otherwise). */
  speaker?: Speaker;
}

/** Elements in script order, read by index: an array, or the element index's own list. */
export interface ElementSequence {
  readonly length: number;
  at(index: number): TypedText | undefined;
}

/** The speakers of the cue texts read lately: each copy of a shared script reads the same cues. */
const speakersRead = new Map<string, Speaker>();

/** The speaker of a cue's text; the name shown keeps the cue's own spelling where it can. */
export function speakerOf(text: string): Speaker {
  let speaker = speakersRead.get(text);
  if (!speaker) {
    if (speakersRead.size >= 4000) speakersRead.clear();
    const key = characterNameKey(text);
    const { name: bare, extensions } = splitCharacterExtensions(text);
    const name = trimWhiteSpace(bare.replaceAll("^", ""));
    speaker = { key, display: characterNameKey(name) === key ? name : key, extensions };
    speakersRead.set(text, speaker);
  }
  return speaker;
}

function speakerFor(element: TypedText): Speaker {
  return element.speaker ?? speakerOf(element.text);
}

/**
 * How often each speaker key stands on a cue, and how often each of its shown names does: the
 * tally a prediction starts from, kept up to date as cues come and go.
 */
export type SpeakerTallies = ReadonlyMap<
  string,
  { count: number; displays: ReadonlyMap<string, number> }
>;

/** `tallies` with the cues among `removed` taken out and those among `added` put in. */
export function updateSpeakerTallies(
  tallies: SpeakerTallies,
  removed: readonly TypedText[],
  added: readonly TypedText[],
): SpeakerTallies {
  let next: Map<string, { count: number; displays: Map<string, number> }> | null = null;
  for (const [elements, step] of [
    [removed, -1],
    [added, 1],
  ] as const) {
    for (const element of elements) {
      if (element.type !== "character") continue;
      const { key, display } = speakerFor(element);
      if (key === "") continue;
      next ??= new Map();
      let tally = next.get(key);
      if (!tally) {
        const old = tallies.get(key);
        tally = { count: old?.count ?? 0, displays: new Map(old?.displays) };
        next.set(key, tally);
      }
      tally.count += step;
      const shown = (tally.displays.get(display) ?? 0) + step;
      if (shown > 0) tally.displays.set(display, shown);
      else tally.displays.delete(display);
    }
  }
  if (!next) return tallies;
  const merged = new Map(tallies);
  for (const [key, tally] of next) {
    if (tally.count > 0) merged.set(key, tally);
    else merged.delete(key);
  }
  return merged;
}

/** The speaker tallies of `elements`. */
export function speakerTallies(elements: ElementSequence): SpeakerTallies {
  const all: TypedText[] = [];
  for (let i = 0; i < elements.length; i += 1) all.push(elements.at(i)!);
  return updateSpeakerTallies(new Map(), [], all);
}

/**
 * The extensions offered after an open parenthesis: the standard ones, then every other
 * extension on the script's cues in script order, each once (compared in upper case).
 */
export function knownExtensions(elements: ElementSequence): string[] {
  const known = [...characterExtensions];
  const seen = new Set(known.map((extension) => extension.toLocaleUpperCase()));
  for (let i = 0; i < elements.length; i += 1) {
    const element = elements.at(i)!;
    if (element.type !== "character") continue;
    for (const extension of speakerFor(element).extensions) {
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
function descriptionText(elements: ElementSequence, from: number, to: number): string {
  const texts: string[] = [];
  for (let i = from; i < to; i += 1) {
    const element = elements.at(i)!;
    if (descriptionTypes.has(element.type)) texts.push(element.text);
  }
  return texts.join("\n");
}

/** The speaker of the cue at `at`, or null when the element there is no cue. */
function ownSpeaker(elements: ElementSequence, at: number): Speaker | null {
  const element = elements.at(at);
  return element?.type === "character" ? speakerFor(element) : null;
}

/** How many cues other than `own` the speaker `key` stands on (0 for a speaker not tallied). */
function otherCues(tallies: SpeakerTallies, own: Speaker | null, key: string): number {
  const tally = tallies.get(key);
  return tally ? tally.count - (own?.key === key ? 1 : 0) : 0;
}

/**
 * The speakers other than the cue at `at` (of speaker `own`) with how often they speak and the
 * name shown: the one on their first cue in script order. Only names `offered` accepts are kept.
 */
function candidatesOf(
  elements: ElementSequence,
  at: number,
  own: Speaker | null,
  tallies: SpeakerTallies,
  offered: (name: string) => boolean,
): Map<string, { count: number; display: string }> {
  const candidates = new Map<string, { count: number; display: string }>();
  for (const [key, tally] of tallies) {
    const mine = own?.key === key;
    const count = tally.count - (mine ? 1 : 0);
    if (count === 0) continue;
    let display = key;
    let spellings = 0;
    let anyOffered = false;
    for (const [name, times] of tally.displays) {
      if (times <= (mine && name === own.display ? 1 : 0)) continue;
      display = name;
      spellings += 1;
      anyOffered ||= offered(name);
    }
    // With several spellings left, the first cue in script order decides; it shows one of them,
    // so when none is offered the script need not be searched.
    if (spellings > 1) {
      if (!anyOffered) continue;
      display = firstDisplay(elements, at, key);
    }
    if (offered(display)) candidates.set(key, { count, display });
  }
  return candidates;
}

/** The name shown on the first cue of speaker `key` other than the one at `at`. */
function firstDisplay(elements: ElementSequence, at: number, key: string): string {
  for (let i = 0; i < elements.length; i += 1) {
    if (i === at || elements.at(i)!.type !== "character") continue;
    const speaker = speakerFor(elements.at(i)!);
    if (speaker.key === key) return speaker.display;
  }
  return key;
}

/**
 * The names of the speakers likely to speak at the cue with index `at`, best first. Candidates
 * are the script's other cues (`tallies` holds their counts when already kept) and the
 * `extraNames` (cast profiles); only names `offered` accepts are ranked and returned.
 */
export function predictNextSpeaker(
  elements: ElementSequence,
  at: number,
  extraNames: readonly string[] = [],
  tallies: SpeakerTallies = speakerTallies(elements),
  offered: (name: string) => boolean = () => true,
): string[] {
  const own = ownSpeaker(elements, at);
  // A speaker's score never depends on the others, so those not offered need no score.
  const candidates = candidatesOf(elements, at, own, tallies, offered);
  const cast = new Set<string>();
  for (const name of extraNames) {
    const key = characterNameKey(name);
    if (key === "" || cast.has(key) || otherCues(tallies, own, key) !== 0) continue;
    cast.add(key);
    const display = trimWhiteSpace(name);
    if (offered(display)) candidates.set(key, { count: 0, display });
  }
  if (candidates.size === 0) return [];

  let sceneStart = 0;
  for (let i = Math.min(at, elements.length) - 1; i >= 0; i -= 1) {
    if (elements.at(i)!.type === "scene_heading") {
      sceneStart = i;
      break;
    }
  }
  const speakers: { key: string; index: number }[] = [];
  for (let i = sceneStart; i < at && i < elements.length; i += 1) {
    if (elements.at(i)!.type !== "character") continue;
    const { key } = speakerFor(elements.at(i)!);
    if (key !== "") speakers.push({ key, index: i });
  }
  const latest = speakers[speakers.length - 1];
  const previous = [...speakers].reverse().find((speaker) => speaker.key !== latest?.key);
  const recency: string[] = [];
  for (let i = speakers.length - 1; i >= 0; i -= 1) {
    if (!recency.includes(speakers[i]!.key)) recency.push(speakers[i]!.key);
  }
  let following: string | null = null;
  for (let i = at + 1; i < elements.length && elements.at(i)!.type !== "scene_heading"; i += 1) {
    if (elements.at(i)!.type === "character") {
      following = speakerFor(elements.at(i)!).key;
      break;
    }
  }
  const recent = mentionsIn(descriptionText(elements, latest ? latest.index + 1 : sceneStart, at));
  const scene = mentionsIn(descriptionText(elements, sceneStart, at));

  const scored = [...candidates].map(([key, { count, display }]) => {
    let score = Math.log2(1 + count) * 4;
    const rank = recency.indexOf(key);
    if (rank >= 0) score += 25 + 10 / (rank + 1);
    if (key === previous?.key) score += 50;
    if (key === latest?.key) score -= recency.length >= 2 ? 45 : 10;
    if (recent(key)) score += 40;
    else if (scene(key)) score += 12;
    if (key === following) score -= 90;
    return { key, count, display, score };
  });
  scored.sort(
    (a, b) =>
      b.score - a.score ||
      b.count - a.count ||
      a.key.localeCompare(b.key) ||
      (a.key < b.key ? -1 : a.key > b.key ? 1 : 0),
  );
  return scored.map((entry) => entry.display);
}

/**
 * The completions for a cue's text: after an open parenthesis that is not closed the known
 * extensions in parentheses; nothing once the last parenthesis is closed; otherwise the
 * predicted speakers. Offsets are inside the text.
 */
export function cueSuggestions(
  text: string,
  elements: ElementSequence,
  at: number,
  castNames: readonly string[] = [],
  tallies?: SpeakerTallies,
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
  const speakers = predictNextSpeaker(elements, at, castNames, tallies, offeredFor(query));
  const suggestions = matchSuggestions(speakers, query);
  return suggestions.length > 0
    ? { segment: "character", query, from, to: text.length, suggestions }
    : null;
}
