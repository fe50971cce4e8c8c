/**
 * Outline flags beside the elements that outline items point at, and the appended transaction
 * that keeps items attached to the script while it is edited.
 *
 * Deleting the element an item starts at moves the item to the element that takes its place;
 * deleting its end element only drops the end; moving scenes reorders the items.
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type EditorState, type Transaction } from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import { outlineItemsOf, outlineLayersOf } from "../convert/fromEditor";
import { sameJson } from "../convert/mergeElements";
import { allRemote, anyDocChanged } from "../meta";
import { outlineLayerNames } from "../../model/castList";
import { namedColorHex, paletteColors } from "../../model/colors";
import type { OutlineItem } from "../../model/document";
import { orderOutlineItems } from "./outlineCommands";

/** Transaction meta: the flags' display options changed, draw them again. */
export const outlineDisplayMeta = "brevane.outline-display";

/** What a flag shows of the Beat Board beat an item is linked to. */
export interface OutlineBeat {
  title?: string;
  color?: string;
}

/** The host's display options. */
export interface OutlineFlagOptions {
  flags: boolean;
  beats?: (id: string) => OutlineBeat | undefined;
  onOpen: (id: string) => void;
}

const outlineKey = new PluginKey<DecorationSet>("brevane-outline");

const levelPalette = ["blue", "green", "orange", "purple", "teal", "pink", "red", "yellow"];

/** The colour an item is drawn in: its own, else its beat's (or gray), else its level's. */
export function outlineItemColor(item: OutlineItem, beat: OutlineBeat | undefined): string {
  if (item.color) return item.color;
  if (item.beat_id) return beat?.color || "gray";
  return levelPalette[(item.level - 1) % levelPalette.length]!;
}

/** A stored colour as CSS: palette names give their colour. */
export function outlineColorCss(color: string): string {
  return namedColorHex(color) ?? paletteColors.find((c) => c.name === "gray")!.hex;
}

/** The title a flag shows: the item's, else its beat's, else "Untitled". */
export function outlineItemTitle(item: OutlineItem, beat: OutlineBeat | undefined): string {
  return item.title || beat?.title || "Untitled";
}

/** The flag of the items of one element. */
export function outlineFlagElement(
  items: readonly OutlineItem[],
  layers: readonly string[],
  options: OutlineFlagOptions,
): HTMLElement {
  const flag = document.createElement("span");
  flag.className = "bv-outline-flag";
  flag.contentEditable = "false";
  flag.setAttribute("aria-hidden", "true");
  for (const item of items) {
    const beat = item.beat_id ? options.beats?.(item.beat_id) : undefined;
    const layer = layers[item.level - 1] ?? "";
    const title = outlineItemTitle(item, beat);
    const button = document.createElement("button");
    button.type = "button";
    button.tabIndex = -1;
    button.className = `bv-outline-flag__item bv-outline-flag__item--l${item.level}`;
    button.style.setProperty("--outline-color", outlineColorCss(outlineItemColor(item, beat)));
    button.title = `${layer}: ${title}. Not printed. Click to show it in the Navigator`;
    const level = document.createElement("span");
    level.className = "bv-outline-flag__level";
    level.textContent = layer;
    const name = document.createElement("span");
    name.className = "bv-outline-flag__title";
    name.textContent = title;
    button.append(level, name);
    button.addEventListener("mousedown", (event) => event.preventDefault());
    button.addEventListener("click", () => options.onOpen(item.id));
    flag.append(button);
  }
  return flag;
}

function flagDecorations(doc: Node, options: OutlineFlagOptions): DecorationSet {
  const items = outlineItemsOf(doc);
  if (!options.flags || items.length === 0) return DecorationSet.empty;
  const layers = outlineLayerNames(outlineLayersOf(doc), items);
  const groups = new Map<string, OutlineItem[]>();
  for (const item of items)
    groups.set(item.element_id, [...(groups.get(item.element_id) ?? []), item]);
  const decorations: Decoration[] = [];
  doc.forEach((node, pos) => {
    const group = groups.get(String(node.attrs.id));
    if (!group) return;
    const sorted = [...group].sort((a, b) => a.level - b.level);
    const key = sorted
      .map((i) => [i.id, i.level, i.color ?? "", i.title, layers[i.level - 1] ?? ""].join(":"))
      .join("|");
    decorations.push(
      Decoration.widget(pos + 1, () => outlineFlagElement(sorted, layers, options), {
        side: -1,
        marks: [],
        ignoreSelection: true,
        stopEvent: () => true,
        key: `outline-${key}`,
      }),
    );
  });
  return DecorationSet.create(doc, decorations);
}

/** The items re-attached after `transactions`, or null when nothing is to be written. */
export function keepOutlineAttached(
  transactions: readonly Transaction[],
  before: EditorState,
  after: EditorState,
): OutlineItem[] | null {
  const items = outlineItemsOf(after.doc);
  if (items.length === 0) return null;
  const ids = new Set<string>();
  after.doc.forEach((node) => ids.add(String(node.attrs.id)));
  const oldPos = new Map<string, number>();
  before.doc.forEach((node, pos) => oldPos.set(String(node.attrs.id), pos));
  let changed = false;
  const fixed = items.map((item) => {
    let next = item;
    if (!ids.has(item.element_id)) {
      let pos = oldPos.get(item.element_id) ?? 0;
      for (const tr of transactions) pos = tr.mapping.map(pos, 1);
      const index = Math.min(
        after.doc.resolve(Math.min(pos, after.doc.content.size)).index(0),
        after.doc.childCount - 1,
      );
      next = { ...next, element_id: String(after.doc.child(index).attrs.id) };
      changed = true;
    }
    if (next.end_element_id !== undefined && !ids.has(next.end_element_id)) {
      const { end_element_id: _end, ...rest } = next;
      next = rest as OutlineItem;
      changed = true;
    }
    return next;
  });
  const ordered = orderOutlineItems(after.doc, fixed);
  return changed || !sameJson(ordered, items) ? ordered : null;
}

/** The outline flags plug-in; `options` gives the host's current display options. */
export function outlineFlagsPlugin(options: () => OutlineFlagOptions): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: outlineKey,
    state: {
      init: (_config, state) => flagDecorations(state.doc, options()),
      apply(tr, old, _before, after) {
        if (!tr.docChanged && !tr.getMeta(outlineDisplayMeta)) return old;
        return flagDecorations(after.doc, options());
      },
    },
    props: {
      decorations: (state) => outlineKey.getState(state),
    },
    appendTransaction(transactions, before, after) {
      if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
      const items = keepOutlineAttached(transactions, before, after);
      return items ? after.tr.setDocAttribute("outline", items) : null;
    },
  });
}
