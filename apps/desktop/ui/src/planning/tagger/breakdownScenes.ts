/**
 * What each scene needs: its cast, tagged items and heading-listed items, page by page, gathered
 * from the report base and the breakdown. The Tagger's Scene and Elements tabs and the breakdown
 * sheets read these; the categories offered anywhere are the ones in force.
 */

import { sceneIndexOfElements } from "../../editor/tags/tagSuggestions";
import { tagCategories } from "../../model/castList";
import { characterNameKey } from "../../model/cues";
import type { Breakdown, TagCategory, TagItem } from "../../model/document";
import type { ReportBase } from "../reports/reports";
import type { SceneStats } from "../../pagination/sceneStatistics";

/** One scene's needs. */
export interface SceneBreakdown {
  card: SceneStats;
  /** The element index of the scene heading. */
  headingIndex: number;
  /** Upper-case names, each once, in order of first appearance. */
  cast: string[];
  /** Per category id, its items in the scene, each once, in order of first appearance. */
  items: Map<string, TagItem[]>;
  /** Ids listed on the heading that name existing items. */
  sceneItems: string[];
  /** The pages the scene's elements start on, in order of first appearance. */
  pages: number[];
}

/** Where the script uses an item: its scenes in order of first use, and its number of tags. */
export interface TagItemUse {
  scenes: number[];
  tags: number;
}

/** `id` when it names a category in force, else the first category in force. */
export function categoryInForce(breakdown: Breakdown, id: string | null | undefined): string {
  const categories = tagCategories(breakdown);
  return categories.some((category) => category.id === id) ? id! : categories[0]!.id;
}

/** True when `id` names a category in force. */
export function isCategoryInForce(breakdown: Breakdown, id: string): boolean {
  return tagCategories(breakdown).some((category: TagCategory) => category.id === id);
}

function itemIndex(breakdown: Breakdown): Map<string, TagItem> {
  return new Map((breakdown.items ?? []).map((item) => [item.id, item]));
}

/** One scene breakdown per scene card, in script order. */
export function collectSceneBreakdowns(base: ReportBase, breakdown: Breakdown): SceneBreakdown[] {
  const items = itemIndex(breakdown);
  const sceneOf = sceneIndexOfElements(base.elements);
  const headings: number[] = [];
  base.elements.forEach((element, i) => {
    if (element.type === "scene_heading") headings.push(i);
  });
  const scenes: SceneBreakdown[] = base.cards.map((card, n) => ({
    card,
    headingIndex: headings[n] ?? 0,
    cast: [],
    items: new Map(),
    sceneItems: [],
    pages: [],
  }));
  const addCast = (scene: SceneBreakdown, name: string) => {
    const key = characterNameKey(name).toLocaleUpperCase();
    if (key !== "" && !scene.cast.includes(key)) scene.cast.push(key);
  };
  const addItem = (scene: SceneBreakdown, item: TagItem) => {
    if (item.category === "cast") addCast(scene, item.name);
    const list = scene.items.get(item.category) ?? [];
    if (!list.some((entry) => entry.id === item.id)) list.push(item);
    scene.items.set(item.category, list);
  };
  base.elements.forEach((element, i) => {
    const scene = scenes[sceneOf[i]!];
    if (!scene) return;
    const page = base.pages[i] ?? 1;
    if (!scene.pages.includes(page)) scene.pages.push(page);
    if (element.type === "scene_heading") {
      for (const id of element.scene_items ?? []) {
        const item = items.get(id);
        if (!item) continue;
        scene.sceneItems.push(id);
        addItem(scene, item);
      }
    }
    if (element.type === "character") addCast(scene, element.text);
    for (const tag of element.tags ?? []) {
      const item = items.get(tag.item);
      if (item) addItem(scene, item);
    }
  });
  return scenes;
}

/** Per item id, the scenes whose elements tag or list it and its number of tag ranges. */
export function tagItemUsage(
  elements: ReportBase["elements"],
  breakdown: Breakdown,
): Map<string, TagItemUse> {
  const usage = new Map<string, TagItemUse>();
  for (const item of breakdown.items ?? []) usage.set(item.id, { scenes: [], tags: 0 });
  const sceneOf = sceneIndexOfElements(elements);
  elements.forEach((element, i) => {
    const scene = sceneOf[i]!;
    const use = (id: string) => {
      const entry = usage.get(id);
      if (entry && scene >= 0 && !entry.scenes.includes(scene)) entry.scenes.push(scene);
      return entry;
    };
    for (const tag of element.tags ?? []) {
      const entry = use(tag.item);
      if (entry) entry.tags += 1;
    }
    for (const id of element.scene_items ?? []) use(id);
  });
  return usage;
}
