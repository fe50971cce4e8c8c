/**
 * Commands on the layered outline kept in the editor's top node: items pointing at elements and
 * up to eight layer names. Every change is one transaction, so it is undone with the script and
 * travels with collaborators' steps; the stored item list is always in script order.
 */

import type { Node } from "prosemirror-model";
import type { Command, EditorState, Transaction } from "prosemirror-state";
import { outlineItemsOf, outlineLayersOf } from "../convert/fromEditor";
import { sameJson } from "../convert/mergeElements";
import { defaultLayerName, outlineLayerNames } from "../../model/castList";
import type { OutlineItem, PageGoal } from "../../model/document";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";

/** The most layers an outline may have. */
export const maxOutlineLayers = 8;

/** Changes to an item; an empty text removes an optional field, a null goal removes the goal. */
export interface OutlineItemChanges {
  title?: string;
  summary?: string;
  color?: string;
  end_element_id?: string;
  beat_id?: string;
  level?: number;
  element_id?: string;
  goal?: PageGoal | null;
}

/** Options of a new item. */
export interface InsertOutlineItemOptions {
  at?: number;
  title?: string;
  endAt?: number;
  goal?: PageGoal;
  beat_id?: string;
}

const blankRun = new RegExp(`[${whiteSpaceClass}]+`, "g");

/** A layer name from typed text: blanks collapsed, trimmed, at most 40 characters. */
export function outlineTitleFromText(text: string): string {
  return Array.from(trimWhiteSpace(text.replace(blankRun, " ")))
    .slice(0, 40)
    .join("");
}

/** The stored form of layer names: the two default names alone are stored as an empty list. */
export function compactOutlineLayers(names: readonly string[]): string[] {
  const defaults = names.length === 2 && names.every((name, i) => name === defaultLayerName(i + 1));
  return defaults ? [] : [...names];
}

const round8 = (value: number) => Math.round(value * 8) / 8;

/** The goal rounded to eighths of a page, or null when it is no valid goal. */
export function validPageGoal(goal: unknown): PageGoal | null {
  const g = goal as PageGoal | null;
  if (!g || !Number.isFinite(g.from) || !Number.isFinite(g.to)) return null;
  if (g.from < 1 || g.to < g.from + 1 / 8 || g.to > 10001) return null;
  return { from: round8(g.from), to: round8(g.to) };
}

/** `items` in script order: by their element's position, then level, then previous order. */
export function orderOutlineItems(doc: Node, items: readonly OutlineItem[]): OutlineItem[] {
  const index = new Map<string, number>();
  doc.forEach((node, _offset, i) => index.set(String(node.attrs.id), i));
  return items
    .map((item, order) => ({ item, order, at: index.get(item.element_id) }))
    .filter((entry) => entry.at !== undefined)
    .sort((a, b) => a.at! - b.at! || a.item.level - b.item.level || a.order - b.order)
    .map((entry) => entry.item);
}

/** The stored items of `state`. */
function outlineItems(state: EditorState): OutlineItem[] {
  return outlineItemsOf(state.doc);
}

/** The layer names shown for `state`. */
function shownLayers(state: EditorState): string[] {
  return outlineLayerNames(outlineLayersOf(state.doc), outlineItems(state));
}

function writeItems(tr: Transaction, items: readonly OutlineItem[]): Transaction {
  return tr.setDocAttribute("outline", orderOutlineItems(tr.doc, items));
}

function writeLayers(tr: Transaction, names: readonly string[]): Transaction {
  return tr.setDocAttribute("outlineLayers", compactOutlineLayers(names));
}

/** Adds item `id` at `level` at the caret's element (or `options.at`). */
export function insertOutlineItem(
  id: string,
  level: number,
  options: InsertOutlineItemOptions = {},
): Command {
  return (state, dispatch) => {
    if (!Number.isInteger(level) || level < 1 || level > shownLayers(state).length) return false;
    if (dispatch) {
      const last = state.doc.childCount - 1;
      const clamp = (i: number) => Math.min(Math.max(Math.trunc(i), 0), last);
      const index = clamp(options.at ?? state.selection.$head.index(0));
      const item: OutlineItem = {
        id,
        level,
        title: options.title ?? "",
        element_id: String(state.doc.child(index).attrs.id),
      };
      if (options.endAt !== undefined && options.endAt >= index) {
        item.end_element_id = String(state.doc.child(clamp(options.endAt)).attrs.id);
      }
      const goal = validPageGoal(options.goal);
      if (goal) item.goal = goal;
      let items = outlineItems(state);
      if (options.beat_id) {
        item.beat_id = options.beat_id;
        items = items.filter((other) => other.beat_id !== options.beat_id);
      }
      dispatch(writeItems(state.tr, [...items, item]));
    }
    return true;
  };
}

/** `item` with `changes` applied. */
function applyOutlineItemChanges(item: OutlineItem, changes: OutlineItemChanges): OutlineItem {
  const next: OutlineItem = { ...item };
  if (changes.title !== undefined) next.title = changes.title.replace(/[\r\n\t]+/g, " ");
  for (const key of ["summary", "color", "end_element_id", "beat_id"] as const) {
    const value = changes[key];
    if (value === undefined) continue;
    if (value === "") delete next[key];
    else next[key] = value;
  }
  if (changes.level !== undefined) next.level = changes.level;
  if (changes.element_id !== undefined) next.element_id = changes.element_id;
  if (changes.goal === null) delete next.goal;
  else if (changes.goal !== undefined) {
    const goal = validPageGoal(changes.goal);
    if (goal) next.goal = goal;
  }
  return next;
}

/** Changes item `id`; not applicable when it is missing, the level is out of range or nothing changes. */
export function updateOutlineItem(id: string, changes: OutlineItemChanges): Command {
  return (state, dispatch) => {
    const items = outlineItems(state);
    const index = items.findIndex((item) => item.id === id);
    if (index < 0) return false;
    const level = changes.level;
    if (
      level !== undefined &&
      (!Number.isInteger(level) || level < 1 || level > shownLayers(state).length)
    ) {
      return false;
    }
    const next = applyOutlineItemChanges(items[index]!, changes);
    if (sameJson(next, items[index])) return false;
    if (dispatch)
      dispatch(
        writeItems(
          state.tr,
          items.map((item, i) => (i === index ? next : item)),
        ),
      );
    return true;
  };
}

/** Moves item `id` to start at the caret's element. */
export function moveOutlineItemToCaret(id: string): Command {
  return (state, dispatch) => {
    const element = state.selection.$head.node(1);
    return updateOutlineItem(id, { element_id: String(element.attrs.id) })(state, dispatch);
  };
}

/** Drops item `id`; the script is unchanged. */
export function removeOutlineItem(id: string): Command {
  return (state, dispatch) => {
    const items = outlineItems(state);
    if (!items.some((item) => item.id === id)) return false;
    if (dispatch)
      dispatch(
        writeItems(
          state.tr,
          items.filter((item) => item.id !== id),
        ),
      );
    return true;
  };
}

/** Changes the item linked to beat `beatId`. */
export function updateOutlineItemOfBeat(beatId: string, changes: OutlineItemChanges): Command {
  return (state, dispatch) => {
    const item = outlineItems(state).find((candidate) => candidate.beat_id === beatId);
    return item ? updateOutlineItem(item.id, changes)(state, dispatch) : false;
  };
}

/** Appends a layer named `name` (tidied; "Outline N" when that leaves nothing). */
export function addOutlineLayer(name = ""): Command {
  return (state, dispatch) => {
    const names = shownLayers(state);
    if (names.length >= maxOutlineLayers) return false;
    const tidied = outlineTitleFromText(name);
    if (dispatch) {
      dispatch(writeLayers(state.tr, [...names, tidied || defaultLayerName(names.length + 1)]));
    }
    return true;
  };
}

/** Renames layer `level` (from 1) to the tidied `name`, when that is new and not empty. */
export function renameOutlineLayer(level: number, name: string): Command {
  return (state, dispatch) => {
    const names = shownLayers(state);
    const tidied = outlineTitleFromText(name);
    if (level < 1 || level > names.length || tidied === "" || names[level - 1] === tidied) {
      return false;
    }
    if (dispatch) {
      dispatch(
        writeLayers(
          state.tr,
          names.map((old, i) => (i === level - 1 ? tidied : old)),
        ),
      );
    }
    return true;
  };
}

/** Removes layer `level` with its items; deeper items move up one level. */
export function removeOutlineLayer(level: number): Command {
  return (state, dispatch) => {
    const names = shownLayers(state);
    if (names.length <= 1 || level < 1 || level > names.length) return false;
    if (dispatch) {
      const items = outlineItems(state)
        .filter((item) => item.level !== level)
        .map((item) => (item.level > level ? { ...item, level: item.level - 1 } : item));
      const tr = writeLayers(
        state.tr,
        names.filter((_, i) => i !== level - 1),
      );
      dispatch(writeItems(tr, items));
    }
    return true;
  };
}

/** Swaps layer `level` with its neighbour `level + delta`, their items' levels too. */
export function moveOutlineLayer(level: number, delta: -1 | 1): Command {
  return (state, dispatch) => {
    const names = shownLayers(state);
    const other = level + delta;
    if (level < 1 || level > names.length || other < 1 || other > names.length) return false;
    if (dispatch) {
      const swapped = [...names];
      [swapped[level - 1], swapped[other - 1]] = [names[other - 1]!, names[level - 1]!];
      const swap = (n: number) => (n === level ? other : n === other ? level : n);
      const items = outlineItems(state).map((item) => ({ ...item, level: swap(item.level) }));
      dispatch(writeItems(writeLayers(state.tr, swapped), items));
    }
    return true;
  };
}
