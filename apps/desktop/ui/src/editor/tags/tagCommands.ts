/**
 * The breakdown's editor commands: tagging words, removing tags, tagging every mention, editing,
 * merging and deleting items, listing items on scene headings, ignoring suggestions and replacing
 * the category list. Each builds one transaction that changes the tag marks and the breakdown
 * attribute of the top node together, so undo, redo and co-writers' steps cover both. Asked
 * without a dispatch function a command only answers whether it applies.
 */

import type { Mark, Node } from "prosemirror-model";
import type { Command, EditorState, Transaction } from "prosemirror-state";
import { breakdownOf } from "../convert/fromEditor";
import { builtinTagCategories } from "../../model/castList";
import type { Breakdown, TagCategory, TagItem } from "../../model/document";
import { whiteSpaceClass } from "../../model/unicodeText";
import {
  cleanTagName,
  findMentions,
  isLeadingTagJunk,
  isTrailingTagJunk,
  normalizeTagName,
} from "./tagNames";

/** Changes `updateTagItem` makes; absent fields stay. */
export interface TagItemChanges {
  name?: string;
  category?: string;
  notes?: string;
}

const hasText = new RegExp(`[^${whiteSpaceClass}]`, "u");

function tagMark(state: EditorState | Transaction, item: string): Mark {
  return state.doc.type.schema.marks.tag!.create({ item });
}

/** The breakdown with `items` written back: an empty list loses its key. */
function withItems(breakdown: Breakdown, items: TagItem[]): Breakdown {
  const { items: _old, ...rest } = breakdown;
  return items.length > 0 ? { ...rest, items } : rest;
}

function itemsOf(breakdown: Breakdown): TagItem[] {
  return Array.isArray(breakdown.items) ? breakdown.items : [];
}

function findItem(doc: Node, id: string): TagItem | undefined {
  return itemsOf(breakdownOf(doc)).find((item) => item.id === id);
}

/** The item of `category` named `name` (compared normalized), if any. */
function findTagItemByName(
  breakdown: Breakdown,
  category: string,
  name: string,
): TagItem | undefined {
  const key = normalizeTagName(name);
  return itemsOf(breakdown).find(
    (item) => item.category === category && normalizeTagName(item.name) === key,
  );
}

/** The item of `category` named `name`, appended to the breakdown in `tr` when new. */
function findOrCreateTagItem(
  tr: Transaction,
  category: string,
  name: string,
): { tr: Transaction; item: TagItem } {
  const breakdown = breakdownOf(tr.doc);
  const found = findTagItemByName(breakdown, category, name);
  if (found) return { tr, item: found };
  const item: TagItem = { id: crypto.randomUUID(), category, name };
  tr.setDocAttribute("breakdown", withItems(breakdown, [...itemsOf(breakdown), item]));
  return { tr, item };
}

/** The selection's text bounds without leading quotes and brackets or trailing punctuation. */
function trimmedSelection(state: EditorState): { from: number; to: number } {
  const { from, to } = state.selection;
  const characters: { pos: number; text: string; size: number }[] = [];
  state.doc.nodesBetween(from, to, (node, pos) => {
    if (node.isBlock && characters.length > 0 && pos >= from) {
      characters.push({ pos, text: "\n", size: 0 });
    }
    if (!node.isText) return true;
    const start = Math.max(from, pos);
    const end = Math.min(to, pos + node.nodeSize);
    let at = start;
    for (const c of node.text!.slice(start - pos, end - pos)) {
      characters.push({ pos: at, text: c, size: c.length });
      at += c.length;
    }
    return false;
  });
  const first = characters.find((c) => !isLeadingTagJunk(c.text));
  const last = [...characters].reverse().find((c) => !isTrailingTagJunk(c.text));
  const start = first ? first.pos : to;
  const end = last ? last.pos + last.size : from;
  return { from: start, to: Math.max(start, end) };
}

/** Tags the selection as an item of `category` named `name` or by the selected text. */
export function tagSelection(
  category: string,
  name?: string,
  onItem?: (id: string) => void,
): Command {
  return (state, dispatch) => {
    const { selection } = state;
    if (selection.empty) return false;
    const cleaned = cleanTagName(name ?? state.doc.textBetween(selection.from, selection.to, " "));
    if (cleaned === "") return false;
    if (!dispatch) return true;
    const { tr, item } = findOrCreateTagItem(state.tr, category, cleaned);
    const range = trimmedSelection(state);
    if (range.to > range.from) tr.addMark(range.from, range.to, tagMark(state, item.id));
    dispatch(tr);
    onItem?.(item.id);
    return true;
  };
}

/** The run of text carrying `item`'s tag that touches the caret, inside the caret's element. */
function tagRunAtCaret(state: EditorState, item: string): { from: number; to: number } | null {
  const $caret = state.selection.$from;
  const parent = $caret.parent;
  if (!parent.isTextblock) return null;
  const start = $caret.start();
  const caret = $caret.pos;
  const mark = tagMark(state, item);
  let run: { from: number; to: number } | null = null;
  let found: { from: number; to: number } | null = null;
  parent.forEach((child, offset) => {
    const from = start + offset;
    const to = from + child.nodeSize;
    if (mark.isInSet(child.marks)) {
      run = run && run.to === from ? { from: run.from, to } : { from, to };
      if (run.from <= caret && caret <= run.to) found = run;
    } else run = null;
  });
  return found;
}

/** Removes `item`'s tag from the selection, or from its run that touches the caret. */
export function untagItem(item: string): Command {
  return (state, dispatch) => {
    const range = state.selection.empty ? tagRunAtCaret(state, item) : state.selection;
    if (!range) return false;
    dispatch?.(state.tr.removeMark(range.from, range.to, tagMark(state, item)));
    return true;
  };
}

/** Marks every untagged mention of `name` with `item` in `tr`; answers how many were added. */
function tagMentions(tr: Transaction, item: string, name: string): number {
  const mark = tagMark(tr, item);
  let added = 0;
  // Looked up in the element itself: asking the whole document walks every element before it.
  for (const mention of findMentions(tr.doc, name)) {
    const end = mention.offset + mention.to - mention.from;
    if (mention.element.rangeHasMark(mention.offset, end, mark)) continue;
    tr.addMark(mention.from, mention.to, mark);
    added += 1;
  }
  return added;
}

/** Tags every mention of the item's name; applies only when that adds a tag. */
export function tagEveryMention(item: string, onCount?: (added: number) => void): Command {
  return (state, dispatch) => {
    const found = findItem(state.doc, item);
    if (!found) return false;
    const tr = state.tr;
    const added = tagMentions(tr, item, found.name);
    if (dispatch) {
      if (added > 0) dispatch(tr);
      onCount?.(added);
    }
    return added > 0;
  };
}

/** Finds or creates the item named `text` in `category` and tags every mention of it. */
export function addTagEverywhere(
  category: string,
  text: string,
  onCount?: (added: number) => void,
): Command {
  return (state, dispatch) => {
    const cleaned = cleanTagName(text);
    if (cleaned === "") return false;
    if (!dispatch) return true;
    const { tr, item } = findOrCreateTagItem(state.tr, category, cleaned);
    const added = tagMentions(tr, item.id, item.name);
    dispatch(tr);
    onCount?.(added);
    return true;
  };
}

/** Renames, moves or annotates an item. */
export function updateTagItem(id: string, changes: TagItemChanges): Command {
  return (state, dispatch) => {
    const breakdown = breakdownOf(state.doc);
    const items = itemsOf(breakdown);
    const index = items.findIndex((item) => item.id === id);
    if (index < 0) return false;
    const next: TagItem = { ...items[index]! };
    if (changes.name !== undefined) next.name = cleanTagName(changes.name);
    if (next.name === "") return false;
    if (changes.category) next.category = changes.category;
    if (changes.notes !== undefined) {
      if (hasText.test(changes.notes)) next.notes = changes.notes;
      else delete next.notes;
    }
    if (dispatch) {
      const list = items.slice();
      list[index] = next;
      dispatch(state.tr.setDocAttribute("breakdown", withItems(breakdown, list)));
    }
    return true;
  };
}

/** Replaces every scene heading's list by `change`'s result, leaving equal lists untouched. */
function changeSceneLists(tr: Transaction, change: (ids: string[]) => string[]): void {
  tr.doc.forEach((node, pos) => {
    const ids: unknown = node.attrs.sceneItems;
    if (!Array.isArray(ids) || ids.length === 0) return;
    const next = change(ids as string[]);
    if (next.length === ids.length && next.every((id, i) => id === ids[i])) return;
    tr.setNodeAttribute(pos, "sceneItems", next.length > 0 ? next : null);
  });
}

/** Every tag of `from` becomes a tag of `into`, in text and heading lists; `from` is removed. */
export function mergeTagItems(from: string, into: string): Command {
  return (state, dispatch) => {
    if (from === into || !findItem(state.doc, from) || !findItem(state.doc, into)) return false;
    if (!dispatch) return true;
    const tr = state.tr;
    const fromMark = tagMark(state, from);
    const intoMark = tagMark(state, into);
    state.doc.descendants((node, pos) => {
      if (!node.isText || !fromMark.isInSet(node.marks)) return true;
      tr.removeMark(pos, pos + node.nodeSize, fromMark);
      tr.addMark(pos, pos + node.nodeSize, intoMark);
      return false;
    });
    changeSceneLists(tr, (ids) => [...new Set(ids.map((id) => (id === from ? into : id)))]);
    const breakdown = breakdownOf(tr.doc);
    const items = itemsOf(breakdown).filter((item) => item.id !== from);
    dispatch(tr.setDocAttribute("breakdown", withItems(breakdown, items)));
    return true;
  };
}

/** Removes an item with all its tags and heading listings. */
export function deleteTagItem(id: string): Command {
  return (state, dispatch) => {
    if (!findItem(state.doc, id)) return false;
    if (!dispatch) return true;
    const tr = state.tr.removeMark(0, state.doc.content.size, tagMark(state, id));
    changeSceneLists(tr, (ids) => ids.filter((entry) => entry !== id));
    const breakdown = breakdownOf(tr.doc);
    const items = itemsOf(breakdown).filter((item) => item.id !== id);
    dispatch(tr.setDocAttribute("breakdown", withItems(breakdown, items)));
    return true;
  };
}

/** The position of the top-level node at `index` when it is a scene heading. */
function headingAt(doc: Node, index: number): { node: Node; pos: number } | null {
  if (!Number.isInteger(index) || index < 0 || index >= doc.childCount) return null;
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
  const node = doc.child(index);
  return node.attrs.elementType === "scene_heading" ? { node, pos } : null;
}

function sceneItemsOf(node: Node): string[] {
  const ids: unknown = node.attrs.sceneItems;
  return Array.isArray(ids) ? (ids as string[]) : [];
}

/** Lists the item named `name` in `category` on the heading at element `index`. */
export function addSceneItem(index: number, category: string, name: string): Command {
  return (state, dispatch) => {
    const heading = headingAt(state.doc, index);
    const cleaned = cleanTagName(name);
    if (!heading || cleaned === "") return false;
    if (!dispatch) return true;
    const { tr, item } = findOrCreateTagItem(state.tr, category, cleaned);
    const ids = sceneItemsOf(heading.node);
    if (!ids.includes(item.id)) tr.setNodeAttribute(heading.pos, "sceneItems", [...ids, item.id]);
    dispatch(tr);
    return true;
  };
}

/** Takes the item off the heading at element `index`; the item stays in the breakdown. */
export function removeSceneItem(index: number, id: string): Command {
  return (state, dispatch) => {
    const heading = headingAt(state.doc, index);
    const ids = heading ? sceneItemsOf(heading.node) : [];
    if (!heading || !ids.includes(id)) return false;
    const next = ids.filter((entry) => entry !== id);
    dispatch?.(state.tr.setNodeAttribute(heading.pos, "sceneItems", next.length > 0 ? next : null));
    return true;
  };
}

/** Stores `word`, normalized, among the words never suggested again. */
export function ignoreTagSuggestion(word: string): Command {
  return (state, dispatch) => {
    const key = normalizeTagName(word);
    if (key === "") return false;
    const breakdown = breakdownOf(state.doc);
    const ignored = breakdown.ignored_suggestions ?? [];
    if (dispatch && !ignored.includes(key)) {
      const next = { ...breakdown, ignored_suggestions: [...ignored, key] };
      dispatch(state.tr.setDocAttribute("breakdown", next));
    }
    return true;
  };
}

/** Suggests the ignored words again. */
export function restoreTagSuggestions(): Command {
  return (state, dispatch) => {
    const { ignored_suggestions: ignored, ...rest } = breakdownOf(state.doc);
    if (!ignored || ignored.length === 0) return false;
    dispatch?.(state.tr.setDocAttribute("breakdown", rest));
    return true;
  };
}

/** True when `list` is the built-in table, row for row. */
function isBuiltinList(list: readonly TagCategory[]): boolean {
  return (
    list.length === builtinTagCategories.length &&
    list.every((category, i) => {
      const row = builtinTagCategories[i]!;
      return (
        category.id === row.id &&
        category.name === row.name &&
        category.color === row.color &&
        (category.mark ?? "highlight") === row.mark
      );
    })
  );
}

/** Replaces the category list; items of removed categories move to `fallback` or the first. */
export function applyTagCategories(
  list: readonly TagCategory[],
  fallback = "miscellaneous",
): Command {
  return (state, dispatch) => {
    if (list.length === 0) return false;
    if (!dispatch) return true;
    const ids = new Set(list.map((category) => category.id));
    const target = ids.has(fallback) ? fallback : list[0]!.id;
    const { categories: _old, ...rest } = breakdownOf(state.doc);
    const breakdown: Breakdown = isBuiltinList(list)
      ? rest
      : { ...rest, categories: list.map((category) => ({ ...category })) };
    const items = itemsOf(breakdown).map((item) =>
      ids.has(item.category) ? item : { ...item, category: target },
    );
    dispatch(state.tr.setDocAttribute("breakdown", withItems(breakdown, items)));
    return true;
  };
}
