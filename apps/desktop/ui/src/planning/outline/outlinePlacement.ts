/**
 * What the outline views draw for each stored item: its colour and title, where it starts and
 * ends in the script, and the fixed texts of page lengths and spans. Pure functions; none changes
 * its inputs.
 */

import { beatColorCss } from "../../kit/beatColors";
import type { OutlineItem, PageGoal, ScreenplayElement } from "../../model/document";
import { validPageGoal } from "../../editor/outline/outlineCommands";

export { compactOutlineLayers, outlineTitleFromText } from "../../editor/outline/outlineCommands";
export { defaultLayerName, outlineLayerNames } from "../../model/castList";

/** The colour of each layer's items that have none of their own, by level − 1. */
const outlineLevelColors = [
  "blue",
  "teal",
  "green",
  "yellow",
  "orange",
  "purple",
  "pink",
  "red",
] as const;

/** Title and colour of a beat, as the outline views look them up. */
export interface OutlineBeat {
  title: string;
  color?: string;
}

/** Beat look-up by id. */
export type OutlineBeatLookup = (beatId: string) => OutlineBeat | undefined;

/** True when `level` is an integer from 1 to the smaller of `layerCount` and 8. */
export function isValidOutlineLevel(level: number, layerCount = 8): boolean {
  return Number.isInteger(level) && level >= 1 && level <= Math.min(layerCount, 8);
}

/** The title to show: the item's own, else its beat's, else empty. */
export function outlineItemTitle(item: OutlineItem, beats: OutlineBeatLookup): string {
  if (item.title !== "") return item.title;
  const beat = item.beat_id ? beats(item.beat_id) : undefined;
  return beat?.title ?? "";
}

/** The colour to show: the item's own, else its beat's ("gray" when it has none), else the layer's. */
export function outlineItemColor(item: OutlineItem, beats: OutlineBeatLookup): string {
  if (item.color) return item.color;
  const beat = item.beat_id ? beats(item.beat_id) : undefined;
  if (beat) return beat.color || "gray";
  const level = Number.isFinite(item.level) ? Math.trunc(item.level) : 1;
  return outlineLevelColors[(((level - 1) % 8) + 8) % 8]!;
}

/** What the style sheet draws for a stored colour. */
export function outlineColorCss(color: string): string {
  return beatColorCss(color) ?? color;
}

/** True for a goal the document may store: finite, from ≥ 1, from + 1/8 ≤ to ≤ 10001. */
export function isValidPageGoal(goal: PageGoal): boolean {
  return validPageGoal(goal) !== null;
}

/** True for a scene heading, a new act or an end of act. */
export function isSceneOrActElement(element: ScreenplayElement | null | undefined): boolean {
  const type = element?.type;
  return type === "scene_heading" || type === "new_act" || type === "end_of_act";
}

/** One item placed in the script. */
interface OutlinePosition {
  /** Index of the item in the stored list. */
  item: number;
  /** Index of its start element. */
  start: number;
  /** Index of the first element after it. */
  end: number;
}

/**
 * The items whose start element is in the script, in script order (start, then level, then
 * stored order). Each runs to the next item on its own or a higher layer, or through its end
 * element when that comes first and does not lie before its start.
 */
export function outlineItemPositions(
  elements: readonly Pick<ScreenplayElement, "id">[],
  items: readonly OutlineItem[],
): OutlinePosition[] {
  const indexOf = new Map<string, number>();
  elements.forEach((element, i) => indexOf.set(element.id, i));
  const placed = items
    .map((item, i) => ({ item: i, start: indexOf.get(item.element_id), level: item.level }))
    .filter(
      (entry): entry is { item: number; start: number; level: number } => entry.start !== undefined,
    )
    .sort((a, b) => a.start - b.start || a.level - b.level || a.item - b.item);
  return placed.map((entry, k) => {
    let bound = elements.length;
    for (let j = k + 1; j < placed.length; j += 1) {
      if (placed[j]!.level <= entry.level) {
        bound = placed[j]!.start;
        break;
      }
    }
    const endId = items[entry.item]!.end_element_id;
    const endIndex = endId === undefined ? undefined : indexOf.get(endId);
    const end =
      endIndex !== undefined && endIndex >= entry.start ? Math.min(bound, endIndex + 1) : bound;
    return { item: entry.item, start: entry.start, end };
  });
}

/** The items in script order; the very same list when it is already in order and all placed. */
export function orderOutlineItems(
  elements: readonly Pick<ScreenplayElement, "id">[],
  items: readonly OutlineItem[],
): readonly OutlineItem[] {
  const positions = outlineItemPositions(elements, items);
  const same =
    positions.length === items.length && positions.every((position, i) => position.item === i);
  return same ? items : positions.map((position) => items[position.item]!);
}
