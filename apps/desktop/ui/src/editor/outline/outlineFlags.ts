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
import { elementPosition } from "../elementPosition";
import { markAnchor } from "../markAnchor";
import { touchedElements } from "../plugins/touchedElements";
import { orderOutlineItems } from "./outlineCommands";

/** Transaction meta: the flags' display options changed, draw them again. */
export const outlineDisplayMeta = "brevane.outline-display";

/** What a flag shows of the Beat Board beat an item is linked to. */
export interface OutlineBeat {
  title?: string;
  color?: string;
}

/** The host's display options. */
interface OutlineFlagOptions {
  flags: boolean;
  beats?: (id: string) => OutlineBeat | undefined;
  onOpen: (id: string) => void;
}

/** The outline flags' key. */
export const outlineFlagsKey = new PluginKey<DecorationSet>("brevane-outline");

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
function outlineFlagElement(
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

/** The items of each element id and the layer names shown, for one set of outline attributes. */
interface OutlineGroups {
  groups: Map<string, OutlineItem[]>;
  layers: string[];
}

const groupsCache = new WeakMap<OutlineItem[], { layers: unknown; groups: OutlineGroups }>();

function groupsOf(doc: Node): OutlineGroups {
  const items = outlineItemsOf(doc);
  const cached = groupsCache.get(items);
  if (cached && cached.layers === doc.attrs.outlineLayers) return cached.groups;
  const layers = outlineLayerNames(outlineLayersOf(doc), items);
  const groups = new Map<string, OutlineItem[]>();
  for (const item of items)
    groups.set(item.element_id, [...(groups.get(item.element_id) ?? []), item]);
  const found = { groups, layers };
  groupsCache.set(items, { layers: doc.attrs.outlineLayers, groups: found });
  return found;
}

/** The flags of elements `from` to `to` (exclusive) of `doc`, the first at `pos`. */
function flagsIn(
  doc: Node,
  options: OutlineFlagOptions,
  range: { from: number; to: number; pos: number },
): Decoration[] {
  const { groups, layers } = groupsOf(doc);
  const decorations: Decoration[] = [];
  let pos = range.pos;
  for (let i = range.from; i < range.to; i += 1) {
    const node = doc.child(i);
    const at = pos;
    pos += node.nodeSize;
    const group = groups.get(String(node.attrs.id));
    if (!group) continue;
    const sorted = [...group].sort((a, b) => a.level - b.level);
    const key = sorted
      .map((i) => [i.id, i.level, i.color ?? "", i.title, layers[i.level - 1] ?? ""].join(":"))
      .join("|");
    decorations.push(
      Decoration.widget(at + 1, () => outlineFlagElement(sorted, layers, options), {
        side: -1,
        marks: [],
        ignoreSelection: true,
        stopEvent: () => true,
        key: `outline-${key}`,
      }),
      Decoration.node(at, pos, markAnchor),
    );
  }
  return decorations;
}

function flagDecorations(doc: Node, options: OutlineFlagOptions): DecorationSet {
  if (!options.flags || outlineItemsOf(doc).length === 0) return DecorationSet.empty;
  return DecorationSet.create(doc, flagsIn(doc, options, { from: 0, to: doc.childCount, pos: 0 }));
}

const sameOutline = (a: Node, b: Node) =>
  outlineItemsOf(a) === outlineItemsOf(b) && a.attrs.outlineLayers === b.attrs.outlineLayers;

/**
 * The flags after `tr`: with the same items, those of the elements it touched are drawn again and
 * the others mapped through it.
 */
function reflag(tr: Transaction, old: DecorationSet, options: OutlineFlagOptions): DecorationSet {
  if (!sameOutline(tr.before, tr.doc)) return flagDecorations(tr.doc, options);
  if (!options.flags || outlineItemsOf(tr.doc).length === 0) return DecorationSet.empty;
  const mapped = old.map(tr.mapping, tr.doc);
  const change = touchedElements([tr], tr.before, tr.doc);
  if (change === null) return mapped;
  const pos = elementPosition(tr.doc, change.from);
  let end = pos;
  for (let i = change.from; i < change.newTo; i += 1) end += tr.doc.child(i).nodeSize;
  // A flag sits at the start of its element's text and marks its element: those of the elements
  // around the span start before it or end after it.
  const stale = mapped.find(pos, end).filter((d) => d.from >= pos && d.to <= end);
  const range = { from: change.from, to: change.newTo, pos };
  return mapped.remove(stale).add(tr.doc, flagsIn(tr.doc, options, range));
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

/** Documents whose items are known to be attached to existing elements, in script order. */
const attachedDocs = new WeakSet<Node>();

/** The element ids referred to by `items`, for one set of items. */
const referencedCache = new WeakMap<OutlineItem[], Set<string>>();

function referencedIds(items: OutlineItem[]): Set<string> {
  let ids = referencedCache.get(items);
  if (!ids) {
    ids = new Set(items.flatMap((i) => [i.element_id, i.end_element_id ?? i.element_id]));
    referencedCache.set(items, ids);
  }
  return ids;
}

/**
 * True when `transactions` cannot have detached or reordered the items of `before`, known to be
 * attached: the items stayed and the touched elements kept their ids in order, or none of the
 * ids there, before or after, is one an item refers to.
 */
function staysAttached(transactions: readonly Transaction[], before: Node, after: Node): boolean {
  if (!attachedDocs.has(before) || !sameOutline(before, after)) return false;
  const change = touchedElements(transactions, before, after);
  if (change === null) return true;
  const ids = (doc: Node, to: number) => {
    const list: string[] = [];
    for (let i = change.from; i < to; i += 1) list.push(String(doc.child(i).attrs.id));
    return list;
  };
  const was = ids(before, change.oldTo);
  const now = ids(after, change.newTo);
  if (was.length === now.length && was.every((id, k) => id === now[k])) return true;
  const referenced = referencedIds(outlineItemsOf(after));
  return ![...was, ...now].some((id) => referenced.has(id));
}

/** The outline flags plug-in; `options` gives the host's current display options. */
export function outlineFlagsPlugin(options: () => OutlineFlagOptions): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: outlineFlagsKey,
    state: {
      init: (_config, state) => flagDecorations(state.doc, options()),
      apply(tr, old, _before, after) {
        if (tr.getMeta(outlineDisplayMeta)) return flagDecorations(after.doc, options());
        if (!tr.docChanged) return old;
        return reflag(tr, old, options());
      },
    },
    props: {
      decorations: (state) => outlineFlagsKey.getState(state),
    },
    appendTransaction(transactions, before, after) {
      if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
      if (outlineItemsOf(after.doc).length === 0) return null;
      if (staysAttached(transactions, before.doc, after.doc)) {
        attachedDocs.add(after.doc);
        return null;
      }
      const items = keepOutlineAttached(transactions, before, after);
      if (items) return after.tr.setDocAttribute("outline", items);
      attachedDocs.add(after.doc);
      return null;
    },
  });
}
