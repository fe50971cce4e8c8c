/**
 * The rules of the index cards view that need no screen: filtering and sorting the cards, the
 * filter's choices, where a moved scene lands, the drop place and slide of a dragged card, the
 * grid neighbour of the arrow keys, and the one colour a card's style may carry.
 */

import { beatColors, isBeatColor } from "../../kit/beatColors";
import { isHexColor } from "../../model/colors";
import { headingLocationPart } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";

/** What the view filters by; null leaves that part unset. */
export interface CardFilter {
  query: string;
  character: string | null;
  location: string | null;
  time: string | null;
  /** A colour, or "none" for cards without colour. */
  color: string | null;
}

export const emptyCardFilter: CardFilter = {
  query: "",
  character: null,
  location: null,
  time: null,
  color: null,
};

/** True when the filter sets anything besides the query. */
export function filterPartsSet(filter: CardFilter): boolean {
  return (
    filter.character !== null ||
    filter.location !== null ||
    filter.time !== null ||
    filter.color !== null
  );
}

/** True when the query is not blank or any other part is set. */
export function filterActive(filter: CardFilter): boolean {
  return filter.query.trim() !== "" || filterPartsSet(filter);
}

/** The orders of the cards. */
export type CardSort = "script" | "location" | "color" | "length" | "characters";

export const cardSortLabels: Readonly<Record<CardSort, string>> = {
  script: "Script order",
  location: "Location",
  color: "Colour",
  length: "Longest first",
  characters: "Most characters",
};

export const cardSorts = Object.keys(cardSortLabels) as CardSort[];

/** The card fields the rules read. */
export type CardFacts = Pick<
  SceneStats,
  "index" | "parts" | "characters" | "color" | "eighths" | "searchText"
>;

/** True when `card` passes every part of `filter`. */
export function cardMatchesFilter(card: CardFacts, filter: CardFilter): boolean {
  const words = filter.query.toLocaleLowerCase().split(/\s+/u).filter(Boolean);
  if (!words.every((word) => card.searchText.includes(word))) return false;
  if (filter.character !== null && !card.characters.includes(filter.character)) return false;
  if (filter.location !== null && headingLocationPart(card.parts.location) !== filter.location)
    return false;
  if (filter.time !== null && card.parts.time.toLocaleUpperCase() !== filter.time) return false;
  if (filter.color === "none") return !card.color;
  if (filter.color !== null) return card.color === filter.color;
  return true;
}

const collator = new Intl.Collator();

function colorRank(color: string | undefined): number {
  if (!color) return beatColors.length + 1;
  const rank = (beatColors as readonly string[]).indexOf(color);
  return rank >= 0 ? rank : beatColors.length;
}

/** The cards in the order of `sort`; ties keep script order. */
export function sortCards<T extends CardFacts>(cards: readonly T[], sort: CardSort): T[] {
  const byScript = (a: T, b: T) => a.index - b.index;
  const compare: Record<CardSort, (a: T, b: T) => number> = {
    script: byScript,
    location: (a, b) =>
      collator.compare(
        headingLocationPart(a.parts.location),
        headingLocationPart(b.parts.location),
      ),
    color: (a, b) =>
      colorRank(a.color) - colorRank(b.color) ||
      (colorRank(a.color) === beatColors.length ? collator.compare(a.color!, b.color!) : 0),
    length: (a, b) => b.eighths - a.eighths,
    characters: (a, b) => b.characters.length - a.characters.length,
  };
  return [...cards].sort((a, b) => compare[sort](a, b) || byScript(a, b));
}

/** The choices of the filter menu: distinct characters, location parts and times, collated. */
export function cardFilterOptions(cards: readonly CardFacts[]) {
  const characters = new Set<string>();
  const locations = new Set<string>();
  const times = new Set<string>();
  for (const card of cards) {
    for (const name of card.characters) if (name !== "") characters.add(name);
    const location = headingLocationPart(card.parts.location);
    if (location !== "") locations.add(location);
    const time = card.parts.time.toLocaleUpperCase();
    if (time !== "") times.add(time);
  }
  const sorted = (set: Set<string>) => [...set].sort(collator.compare);
  return { characters: sorted(characters), locations: sorted(locations), times: sorted(times) };
}

/** Where scene `from` lands when dropped in front of position `before`; null when it stays. */
export function moveTargetIndex(from: number, before: number): number | null {
  const target = before > from ? before - 1 : before;
  return target === from ? null : target;
}

/** The status when a move is refused because the cards are sorted. */
export function sortedMoveMessage(sort: CardSort, byDragging: boolean): string {
  const label = cardSortLabels[sort].toLocaleLowerCase();
  return byDragging
    ? `The cards are sorted by ${label}. Switch to Script order to move scenes by dragging.`
    : `The cards are sorted by ${label}. Switch to Script order to move scenes.`;
}

/**
 * The CSS colour a card's style may carry: a palette name as its theme variable, a "#rrggbb"
 * colour as itself, anything else (a value from a file or a co-writer) nothing.
 */
export function cardColorCss(color: string | undefined): string | undefined {
  if (!color) return undefined;
  if (isBeatColor(color)) return `var(--beat-${color})`;
  return isHexColor(color) ? color : undefined;
}

/** A card's place on screen. */
export interface CardSlot {
  left: number;
  top: number;
  width: number;
  height: number;
}

function distanceTo(slot: CardSlot, x: number, y: number): number {
  const dx = Math.max(slot.left - x, 0, x - (slot.left + slot.width));
  const dy = Math.max(slot.top - y, 0, y - (slot.top + slot.height));
  return Math.hypot(dx, dy);
}

/**
 * The drop place of a pointer at (x, y): the shown position (0 … slots.length) a card is dropped
 * in front of. The nearest slot gives its own position, or the next one when the pointer is past
 * its middle (across in the grid, down in the list).
 */
export function dropPosition(
  slots: readonly CardSlot[],
  x: number,
  y: number,
  layout: "grid" | "list",
): number | null {
  let best = -1;
  let bestDistance = Infinity;
  slots.forEach((slot, i) => {
    const distance = distanceTo(slot, x, y);
    if (distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  });
  if (best < 0) return null;
  const slot = slots[best]!;
  const past = layout === "grid" ? x > slot.left + slot.width / 2 : y > slot.top + slot.height / 2;
  return past ? best + 1 : best;
}

/**
 * The slot each shown card slides to while card `dragged` waits to drop at shown position
 * `drop`: the cards between them move one place towards the dragged card's slot.
 */
export function slideTarget(slot: number, dragged: number, drop: number | null): number {
  if (drop === null || slot === dragged) return slot;
  const at = drop > dragged ? drop - 1 : drop;
  if (at > dragged && slot > dragged && slot <= at) return slot - 1;
  if (at < dragged && slot >= at && slot < dragged) return slot + 1;
  return slot;
}

/**
 * The grid neighbour above (−1) or below (1) of slot `from`: among the slots whose top lies more
 * than 1 px beyond, those of the nearest row, and of them the one whose centre is closest across.
 */
export function gridNeighbour(
  slots: readonly CardSlot[],
  from: number,
  direction: -1 | 1,
): number | null {
  const origin = slots[from];
  if (!origin) return null;
  const beyond = slots
    .map((slot, i) => ({ slot, i }))
    .filter(({ slot }) => (direction < 0 ? slot.top < origin.top - 1 : slot.top > origin.top + 1));
  if (beyond.length === 0) return null;
  const rowTop =
    direction < 0
      ? Math.max(...beyond.map(({ slot }) => slot.top))
      : Math.min(...beyond.map(({ slot }) => slot.top));
  const centre = origin.left + origin.width / 2;
  let best: { i: number; distance: number } | null = null;
  for (const { slot, i } of beyond) {
    if (Math.abs(slot.top - rowTop) > 1) continue;
    const distance = Math.abs(slot.left + slot.width / 2 - centre);
    if (!best || distance < best.distance) best = { i, distance };
  }
  return best?.i ?? null;
}
