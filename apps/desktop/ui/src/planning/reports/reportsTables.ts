/**
 * The four report tables over a report base: scenes, locations (grouped by their main
 * location), characters (from the character summaries of the Characters dialog) and chosen
 * script elements, each filtered by the dialog's query and sorted by its chosen order.
 */

import { castNameKey } from "../../model/castList";
import { cueWithExtensions } from "../../model/cues";
import { elementTypeLabels, elementTypes, type ElementType } from "../../model/elementTypes";
import { trimWhiteSpace } from "../../model/unicodeText";
import { characterSummaries, type CharacterSummary } from "../characters/characters";
import {
  countText,
  lengthText,
  matchesQuery,
  pageListText,
  type ReportBase,
  type ReportRow,
  type ReportTable,
} from "./reports";
import { eighthsText, headingLocationPart, sceneNumberLabel } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";

export type SceneSort = "script" | "location" | "length" | "characters";
export type LocationSort = "name" | "scenes" | "length";
export type CharacterReportSort = "appearance" | "speeches" | "words" | "scenes" | "name";

export const sceneSorts: readonly { value: SceneSort; label: string }[] = [
  { value: "script", label: "Script order" },
  { value: "location", label: "Location" },
  { value: "length", label: "Longest first" },
  { value: "characters", label: "Most characters" },
];
export const locationSorts: readonly { value: LocationSort; label: string }[] = [
  { value: "name", label: "Name" },
  { value: "scenes", label: "Most scenes" },
  { value: "length", label: "Most pages" },
];
export const characterReportSorts: readonly { value: CharacterReportSort; label: string }[] = [
  { value: "appearance", label: "Order of appearance" },
  { value: "speeches", label: "Most speeches" },
  { value: "words", label: "Most words" },
  { value: "scenes", label: "Most scenes" },
  { value: "name", label: "Name" },
];

const collator = new Intl.Collator();
const sum = (values: readonly number[]) => values.reduce((total, n) => total + n, 0);
const distinct = (values: readonly string[]) => [...new Set(values.filter((v) => v !== ""))];
const locationOf = (card: SceneStats) => headingLocationPart(card.parts.location);

/** The scene report. */
export function sceneReport(
  base: ReportBase,
  options: { sort: SceneSort; query: string; synopses: boolean },
): ReportTable {
  const cards = base.cards.filter((card) => matchesQuery(card.searchText, options.query));
  const by: Record<SceneSort, ((a: SceneStats, b: SceneStats) => number) | null> = {
    script: null,
    location: (a, b) => collator.compare(locationOf(a), locationOf(b)),
    length: (a, b) => b.eighths - a.eighths,
    characters: (a, b) => b.characters.length - a.characters.length,
  };
  const compare = by[options.sort];
  if (compare) cards.sort(compare);
  const { synopses } = options;
  const rows: ReportRow[] = cards.map((card) => {
    const cells = [
      sceneNumberLabel(card),
      trimWhiteSpace(card.heading).toLocaleUpperCase() || "Untitled scene",
      String(card.page),
      eighthsText(card.eighths),
      card.characters.join(", "),
    ];
    if (synopses) cells.push(trimWhiteSpace(card.synopsis));
    return { cells, target: card.id };
  });
  const locations = distinct(cards.map(locationOf)).length;
  return {
    title: "Scene Report",
    subtitle: `${countText(cards.length, "scene")} · ${countText(locations, "location")}`,
    columns: [
      { label: "Scene", width: 0.8, alignRight: true },
      { label: "Heading", width: synopses ? 3.6 : 4.6 },
      { label: "Page", width: 0.7, alignRight: true },
      { label: "Length", width: 1.1, alignRight: true },
      { label: "Characters", width: synopses ? 2.6 : 3.4 },
      ...(synopses ? [{ label: "Synopsis", width: 3.4 }] : []),
    ],
    sections: [{ heading: "", rows }],
    footer:
      cards.length > 0
        ? [
            `Total: ${countText(cards.length, "scene")}, ${lengthText(sum(cards.map((c) => c.eighths)))}`,
          ]
        : [],
  };
}

interface Place {
  name: string;
  cards: SceneStats[];
}
interface LocationGroup {
  name: string;
  places: Place[];
  cards: SceneStats[];
  eighths: number;
}

/** The location groups of the scenes: by main location, then by full location. */
function locationGroups(cards: readonly SceneStats[]): LocationGroup[] {
  const groups = new Map<string, LocationGroup>();
  for (const card of cards) {
    const name = locationOf(card) || "(NO LOCATION)";
    const placeName = trimWhiteSpace(card.parts.location).toLocaleUpperCase() || "(NO LOCATION)";
    let group = groups.get(name);
    if (!group) {
      group = { name, places: [], cards: [], eighths: 0 };
      groups.set(name, group);
    }
    group.cards.push(card);
    group.eighths += card.eighths;
    let place = group.places.find((entry) => entry.name === placeName);
    if (!place) {
      place = { name: placeName, cards: [] };
      group.places.push(place);
    }
    place.cards.push(card);
  }
  return [...groups.values()];
}

/** The location report. */
export function locationReport(
  base: ReportBase,
  options: { sort: LocationSort; query: string },
): ReportTable {
  const groups = locationGroups(base.cards).filter((group) =>
    matchesQuery(group.places.map((place) => place.name).join("\n"), options.query),
  );
  const byName = (a: LocationGroup, b: LocationGroup) => collator.compare(a.name, b.name);
  const by: Record<LocationSort, (a: LocationGroup, b: LocationGroup) => number> = {
    name: byName,
    scenes: (a, b) => b.cards.length - a.cards.length || byName(a, b),
    length: (a, b) => b.eighths - a.eighths || byName(a, b),
  };
  groups.sort(by[options.sort]);
  const scenes = sum(groups.map((group) => group.cards.length));
  return {
    title: "Location Report",
    subtitle: `${countText(groups.length, "location")} · ${countText(scenes, "scene")}`,
    columns: [
      { label: "Location", width: 3.4 },
      { label: "Int/Ext", width: 1.1 },
      { label: "Time", width: 1.6 },
      { label: "Scenes", width: 0.9, alignRight: true },
      { label: "Length", width: 0.9, alignRight: true },
      { label: "Scene numbers", width: 2.2 },
      { label: "Pages", width: 1.4 },
    ],
    sections: groups.map((group) => ({
      heading: `${group.name} · ${countText(group.cards.length, "scene")}, ${lengthText(group.eighths)}`,
      rows: group.places.map((place) => ({
        cells: [
          place.name,
          distinct(place.cards.map((card) => card.parts.intro)).join(", "),
          distinct(place.cards.map((card) => card.parts.time.toLocaleUpperCase())).join(", "),
          String(place.cards.length),
          eighthsText(sum(place.cards.map((card) => card.eighths))),
          place.cards.map(sceneNumberLabel).join(", "),
          pageListText(place.cards.map((card) => card.page)),
        ],
        target: place.cards[0]!.id,
      })),
    })),
    footer:
      groups.length > 0
        ? [`Total: ${countText(groups.length, "location")}, ${countText(scenes, "scene")}`]
        : [],
  };
}

/** The character report; profile-only characters are listed when `nonSpeaking`. */
export function characterReport(
  base: ReportBase,
  options: { sort: CharacterReportSort; query: string; nonSpeaking: boolean },
): ReportTable {
  const all = characterSummaries(base.elements, base.profiles);
  const pagesOf = new Map<string, number[]>();
  base.elements.forEach((element, i) => {
    if (element.type !== "character") return;
    const key = castNameKey(element);
    pagesOf.set(key, [...(pagesOf.get(key) ?? []), base.pages[i]!]);
  });
  const listed = all
    .filter((entry) => entry.speeches > 0 || options.nonSpeaking)
    .filter((entry) => matchesQuery(entry.key, options.query));
  const byName = (a: CharacterSummary, b: CharacterSummary) => collator.compare(a.key, b.key);
  const by: Record<CharacterReportSort, (a: CharacterSummary, b: CharacterSummary) => number> = {
    appearance: (a, b) =>
      (a.firstCue < 0 ? 1 : 0) - (b.firstCue < 0 ? 1 : 0) ||
      (a.firstCue >= 0 && b.firstCue >= 0 ? a.firstCue - b.firstCue : 0),
    speeches: (a, b) => b.speeches - a.speeches || byName(a, b),
    words: (a, b) => b.words - a.words || byName(a, b),
    scenes: (a, b) => b.scenes.length - a.scenes.length || byName(a, b),
    name: byName,
  };
  listed.sort(by[options.sort]);
  const rows: ReportRow[] = listed.map((entry) => {
    const cards = entry.scenes.map((scene) => base.cards[scene.position]).filter((c) => c);
    const row: ReportRow = {
      cells: [
        entry.key,
        String(entry.speeches),
        entry.words.toLocaleString("en-US"),
        String(entry.scenes.length),
        eighthsText(sum(cards.map((card) => card!.eighths))),
        cards.map((card) => sceneNumberLabel(card!)).join(", "),
        pageListText(pagesOf.get(entry.key) ?? []),
      ],
    };
    if (entry.firstCue >= 0) row.target = base.elements[entry.firstCue]!.id;
    return row;
  });
  const speaking = listed.filter((entry) => entry.speeches > 0).length;
  const silent = listed.length - speaking;
  return {
    title: "Character Report",
    subtitle:
      countText(speaking, "speaking character") +
      (options.nonSpeaking && silent > 0 ? ` · ${silent} not speaking` : ""),
    columns: [
      { label: "Character", width: 2.4 },
      { label: "Speeches", width: 1, alignRight: true },
      { label: "Words", width: 1, alignRight: true },
      { label: "Scenes", width: 0.9, alignRight: true },
      { label: "Length", width: 0.9, alignRight: true },
      { label: "Scene numbers", width: 2.8 },
      { label: "Pages", width: 2.2 },
    ],
    sections: [{ heading: "", rows }],
    footer: [],
  };
}

const speechTypes: ReadonlySet<ElementType> = new Set([
  "character",
  "parenthetical",
  "dialogue",
  "lyrics",
]);
const spokenTypes: ReadonlySet<ElementType> = new Set(["parenthetical", "dialogue", "lyrics"]);
const upperTypes: ReadonlySet<ElementType> = new Set(["scene_heading", "transition", "shot"]);

/** The names of the characters with at least one speech, in the locale's order. */
export function speakingCharacters(base: ReportBase): string[] {
  return characterSummaries(base.elements, base.profiles)
    .filter((entry) => entry.speeches > 0)
    .map((entry) => entry.key)
    .sort(collator.compare);
}

/** The script report: the chosen element types, or one character's speeches among them. */
export function scriptReport(
  base: ReportBase,
  options: { types: readonly ElementType[]; character: string | null; query: string },
): ReportTable {
  const chosen = new Set(options.types);
  const rows: ReportRow[] = [];
  let speaker = "";
  base.elements.forEach((element, i) => {
    if (element.type === "character") speaker = castNameKey(element);
    else if (!speechTypes.has(element.type)) speaker = "";
    if (!chosen.has(element.type)) return;
    if (options.character !== null) {
      if (!speechTypes.has(element.type) || speaker !== options.character) return;
    }
    const text =
      element.type === "character"
        ? cueWithExtensions(
            trimWhiteSpace(element.text),
            element.character_extensions ?? [],
          ).toLocaleUpperCase()
        : trimWhiteSpace(element.text);
    if (text === "" || !matchesQuery(text, options.query)) return;
    const scene = base.sceneOf[i]!;
    rows.push({
      cells: [
        scene >= 0 && base.cards[scene] ? sceneNumberLabel(base.cards[scene]) : "",
        String(base.pages[i]),
        elementTypeLabels[element.type],
        spokenTypes.has(element.type) ? speaker : "",
        upperTypes.has(element.type) ? text.toLocaleUpperCase() : text,
      ],
      target: element.id,
    });
  });
  const ordered = elementTypes.filter((type) => chosen.has(type));
  const what =
    options.character !== null
      ? `${options.character}'s speeches`
      : ordered.map((type) => elementTypeLabels[type]).join(", ") || "Nothing chosen";
  return {
    title: "Script Report",
    subtitle: `${what} · ${countText(rows.length, "element")}`,
    columns: [
      { label: "Scene", width: 0.8, alignRight: true },
      { label: "Page", width: 0.7, alignRight: true },
      { label: "Element", width: 1.4 },
      { label: "Speaker", width: 1.6 },
      { label: "Text", width: 7 },
    ],
    sections: [{ heading: "", rows }],
    footer: [],
  };
}
