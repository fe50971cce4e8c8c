/**
 * Completions for scene headings and transitions, and the locations the script's headings
 * name. Also used outside the editor (the scene-heading fields of the board and the cards), so
 * everything here works on plain text and answers text offsets.
 *
 * A heading reads intro, location, separator, time: "INT. KITCHEN - NIGHT". The intro is one of
 * INT./EXT., INT., EXT. or I/E. (full stops optional, any case) followed by blanks; the separator
 * is blanks, a hyphen and optional blanks.
 */

import { trimWhiteSpace } from "../../model/unicodeText";
import {
  leadingBlanks,
  matchSuggestions,
  sceneIntros,
  specialHeadings,
  timesOfDay,
  transitionPhrases,
  maxSuggestions,
  type SuggestionMatch,
} from "./lists";

const introPattern = /^(?:INT\.?\/EXT\.?|INT\.?|EXT\.?|I\/E\.?)[ \t\u00a0]+/i;
const separatorPattern = /[ \t\u00a0]+-[ \t\u00a0]*/;

function match(
  segment: SuggestionMatch["segment"],
  query: string,
  from: number,
  to: number,
  suggestions: SuggestionMatch["suggestions"],
): SuggestionMatch | null {
  return suggestions.length > 0 ? { segment, query, from, to, suggestions } : null;
}

/**
 * The completions for the text of a scene heading or a transition, with offsets inside the text,
 * or null. `locations` gives the script's locations; it is called only when a location is typed.
 */
export function autocompleteQuery(
  text: string,
  type: "scene_heading" | "transition",
  locations: () => readonly string[],
): SuggestionMatch | null {
  const start = leadingBlanks(text);
  const rest = text.slice(start);
  const end = text.length;
  if (type === "transition") {
    return match("transition", rest, start, end, matchSuggestions(transitionPhrases, rest));
  }
  if (rest === "") return null;

  const intro = introPattern.exec(rest);
  if (!intro) {
    if (/[ \t\u00a0-]/.test(rest)) return null;
    const intros = matchSuggestions(sceneIntros, rest, (entry) => `${entry} `, true);
    const specials =
      intros.length > 0 && rest.length < 3 ? [] : matchSuggestions(specialHeadings, rest);
    return match("intro", rest, start, end, [...intros, ...specials].slice(0, maxSuggestions));
  }

  const afterIntro = start + intro[0].length;
  const place = text.slice(afterIntro);
  const separator = separatorPattern.exec(place);
  if (!separator) {
    if (place === "") return null;
    const found = matchSuggestions(locations(), place, (entry) => `${entry} - `, true);
    return match("location", place, afterIntro, end, found);
  }
  const timeStart = afterIntro + separator.index + separator[0].length;
  const time = text.slice(timeStart);
  if (time === "") return null;
  return match("time", time, timeStart, end, matchSuggestions(timesOfDay, time));
}

/**
 * The location and time of a heading, or null when it lacks the intro, the separator, or a
 * non-empty location or time.
 */
function headingLocationOf(text: string): { location: string; time: string } | null {
  const rest = text.slice(leadingBlanks(text));
  const intro = introPattern.exec(rest);
  if (!intro) return null;
  const place = rest.slice(intro[0].length);
  const separator = separatorPattern.exec(place);
  if (!separator) return null;
  const location = trimWhiteSpace(place.slice(0, separator.index));
  const time = trimWhiteSpace(place.slice(separator.index + separator[0].length));
  return location !== "" && time !== "" ? { location, time } : null;
}

/** The locations of the given headings in script order, the first spelling of each. */
export function uniqueLocations(headings: readonly string[]): string[] {
  const seen = new Set<string>();
  const locations: string[] = [];
  for (const heading of headings) {
    const found = headingLocationOf(heading);
    if (!found) continue;
    const key = found.location.toLocaleUpperCase();
    if (seen.has(key)) continue;
    seen.add(key);
    locations.push(found.location);
  }
  return locations;
}
