/**
 * The fixed suggestion lists of the editor's completions and the one matching rule they share.
 */

import type { Suggestion } from "../../kit/SuggestInput";

export type { Suggestion };

/** The most suggestions a match offers. */
export const maxSuggestions = 12;

/** What a match completes. */
type SuggestionSegment =
  | "intro"
  | "location"
  | "time"
  | "transition"
  | "character"
  | "extension"
  | "shot"
  | "act"
  | "centered";

/**
 * The suggestions for a typed query: `from` and `to` delimit the query that a completion
 * replaces (document positions in the editor, text offsets outside it).
 */
export interface SuggestionMatch {
  segment: SuggestionSegment;
  query: string;
  from: number;
  to: number;
  suggestions: Suggestion[];
}

/** Scene heading intros. */
export const sceneIntros: readonly string[] = ["INT.", "EXT.", "I/E."];

/** Headings that stand without intro, location or time. */
export const specialHeadings: readonly string[] = [
  "MONTAGE",
  "END MONTAGE",
  "SERIES OF SHOTS",
  "END SERIES OF SHOTS",
  "FLASHBACK",
  "END FLASHBACK",
  "BACK TO PRESENT",
  "INTERCUT",
  "END INTERCUT",
  "DREAM SEQUENCE",
  "END DREAM SEQUENCE",
  "BACK TO SCENE",
];

/** Shot elements. */
export const shotPhrases: readonly string[] = [
  "ANGLE ON",
  "CLOSE ON",
  "CLOSE UP",
  "EXTREME CLOSE UP",
  "WIDE SHOT",
  "MEDIUM SHOT",
  "TWO SHOT",
  "INSERT",
  "POV",
  "REVERSE ANGLE",
  "OVER THE SHOULDER",
  "TRACKING SHOT",
  "AERIAL SHOT",
  "ESTABLISHING SHOT",
  "BACK TO SCENE",
  "SLOW MOTION",
  "FREEZE FRAME",
];

/** Act names. */
export const actNames: readonly string[] = [
  "TEASER",
  "COLD OPEN",
  "PROLOGUE",
  "ACT ONE",
  "ACT TWO",
  "ACT THREE",
  "ACT FOUR",
  "ACT FIVE",
  "ACT SIX",
  "EPILOGUE",
  "TAG",
];

/** Centred elements. */
export const centeredPhrases: readonly string[] = [
  "THE END",
  "END OF EPISODE",
  "TO BE CONTINUED",
  "BLACK.",
  "TITLE CARD:",
  "SUPER:",
];

/** End-of-script elements. */
export const scriptEndPhrases: readonly string[] = [
  "THE END",
  "END OF EPISODE",
  "END OF SERIES",
  "TO BE CONTINUED",
];

/** Times of day after a heading's location. */
export const timesOfDay: readonly string[] = [
  "DAY",
  "NIGHT",
  "AFTERNOON",
  "MORNING",
  "EVENING",
  "DAWN",
  "DUSK",
  "MIDDAY",
  "NOON",
  "SUNRISE",
  "SUNSET",
  "LATER",
  "MOMENTS LATER",
  "CONTINUOUS",
  "SAME",
];

/** Transitions. */
export const transitionPhrases: readonly string[] = [
  "CUT TO:",
  "FADE IN:",
  "FADE OUT.",
  "FADE TO:",
  "DISSOLVE TO:",
  "BACK TO:",
  "MATCH CUT TO:",
  "JUMP CUT TO:",
  "FADE TO BLACK.",
  "SMASH CUT TO:",
  "CUT TO BLACK.",
  "TIME CUT:",
  "INTERCUT WITH:",
  "FLASH CUT TO:",
  "WIPE TO:",
  "IRIS OUT.",
];

/**
 * Whether an entry is offered for a typed query: its upper case starts with the query's and,
 * unless `exactAllowed`, differs from it.
 */
export function offeredFor(query: string, exactAllowed = false): (entry: string) => boolean {
  const wanted = query.toLocaleUpperCase();
  return (entry) => {
    const upper = entry.toLocaleUpperCase();
    return upper.startsWith(wanted) && (exactAllowed || upper !== wanted);
  };
}

/**
 * The entries of `list` whose upper case starts with the query's (and, unless `exactAllowed`,
 * differs from it), in list order, at most `maxSuggestions`, each with its completion.
 */
export function matchSuggestions(
  list: readonly string[],
  query: string,
  completion: (entry: string) => string = (entry) => entry,
  exactAllowed = false,
): Suggestion[] {
  const offered = offeredFor(query, exactAllowed);
  const found: Suggestion[] = [];
  for (const entry of list) {
    if (!offered(entry)) continue;
    found.push({ label: entry, completion: completion(entry) });
    if (found.length === maxSuggestions) break;
  }
  return found;
}

/** The number of leading blanks (spaces and tabs) of `text`, in UTF-16 units. */
export function leadingBlanks(text: string): number {
  return /^[ \t\u00a0]*/.exec(text)![0].length;
}

/**
 * Suggestions from a fixed list for the whole text of an element: the text without its leading
 * blanks is the query (an empty one lists the first entries), exact matches are not offered,
 * and a completion is the entry itself.
 */
export function listSuggestions(
  text: string,
  list: readonly string[],
  segment: SuggestionSegment,
): SuggestionMatch | null {
  const from = leadingBlanks(text);
  const query = text.slice(from);
  const suggestions = matchSuggestions(list, query);
  return suggestions.length > 0 ? { segment, query, from, to: text.length, suggestions } : null;
}
