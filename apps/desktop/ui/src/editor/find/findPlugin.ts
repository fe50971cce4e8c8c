/**
 * Find and replace over the script's text.
 *
 * The query lives in the plug-in's state and is set by a transaction carrying it as meta (kept out
 * of the undo history), so matches follow every edit and every collaborator's step. Each element
 * is searched on its own: a match never spans two elements.
 */

import { closeHistory } from "prosemirror-history";
import type { Node } from "prosemirror-model";
import {
  Plugin,
  PluginKey,
  TextSelection,
  type Command,
  type EditorState,
  type Transaction,
} from "prosemirror-state";
import { Decoration, DecorationSet, type EditorView } from "prosemirror-view";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { touchedElements } from "../plugins/touchedElements";

/** What to look for. */
export interface FindQuery {
  text: string;
  matchCase: boolean;
  wholeWord: boolean;
  /** Only elements of these types are searched when the list is not empty. */
  elementTypes?: readonly ElementType[];
}

/** One match, as document positions. */
interface FindMatch {
  from: number;
  to: number;
}

/** What the host shows: the number of matches and the index of the current one (−1 for none). */
export interface FindStatus {
  count: number;
  current: number;
}

interface FindState {
  query: FindQuery | null;
  matches: FindMatch[];
  current: number;
  decorations: DecorationSet;
}

/** The find plug-in's key. */
export const findKey = new PluginKey<FindState>("brevane-find");

const escapePattern = (text: string) => text.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");

/**
 * The pattern of a query, or null for an empty text: the text literally; with whole word no
 * letter, digit, "_" or apostrophe may stand right before or after.
 */
function findPattern(query: FindQuery): RegExp | null {
  if (query.text === "") return null;
  const literal = escapePattern(query.text);
  const source = query.wholeWord
    ? `(?<![\\p{L}\\p{N}_'\u2019])${literal}(?![\\p{L}\\p{N}_'\u2019])`
    : literal;
  return new RegExp(source, query.matchCase ? "gu" : "giu");
}

/** The matches of `pattern` in elements `from` to `to` (exclusive) of `doc`, from `pos` on. */
function matchesIn(
  doc: Node,
  pattern: RegExp,
  types: readonly ElementType[] | null,
  range: { from: number; to: number; pos: number },
): FindMatch[] {
  const matches: FindMatch[] = [];
  let offset = range.pos;
  for (let i = range.from; i < range.to; i += 1) {
    const node = doc.child(i);
    const start = offset + 1;
    offset += node.nodeSize;
    const type: unknown = node.attrs.elementType;
    if (types && (!isElementType(type) || !types.includes(type))) continue;
    for (const match of node.textContent.matchAll(pattern)) {
      if (match[0] === "") continue;
      matches.push({ from: start + match.index, to: start + match.index + match[0].length });
    }
  }
  return matches;
}

const typesOf = (query: FindQuery) =>
  query.elementTypes && query.elementTypes.length > 0 ? query.elementTypes : null;

/** Every match of `query` in `doc`, in document order. */
export function findMatches(doc: Node, query: FindQuery): FindMatch[] {
  const pattern = findPattern(query);
  if (!pattern) return [];
  return matchesIn(doc, pattern, typesOf(query), { from: 0, to: doc.childCount, pos: 0 });
}

/** The index of the first of `matches` starting at or after `pos`. */
function firstAtOrAfter(matches: readonly FindMatch[], pos: number): number {
  let low = 0;
  let high = matches.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (matches[mid]!.from < pos) low = mid + 1;
    else high = mid;
  }
  return low;
}

function currentIndex(matches: readonly FindMatch[], state: { from: number; to: number }): number {
  return matches.findIndex((match) => match.from === state.from && match.to === state.to);
}

const matchClass = (current: boolean) =>
  current ? "bv-find-match bv-find-match--current" : "bv-find-match";

function decorate(doc: Node, matches: readonly FindMatch[], current: number): DecorationSet {
  if (matches.length === 0) return DecorationSet.empty;
  return DecorationSet.create(
    doc,
    matches.map((match, index) =>
      Decoration.inline(match.from, match.to, { class: matchClass(index === current) }),
    ),
  );
}

/** The decorations of `set` (over `doc`) with match `was` drawn plain and `now` as current. */
function moveCurrent(
  set: DecorationSet,
  doc: Node,
  was: FindMatch | undefined,
  now: FindMatch | undefined,
): DecorationSet {
  const redrawn = [now, was === now ? undefined : was].filter((m) => m !== undefined);
  const stale = redrawn.flatMap((m) => set.find(m.from, m.to).filter((d) => d.from === m.from));
  const fresh = redrawn.map((m) =>
    Decoration.inline(m.from, m.to, { class: matchClass(m === now) }),
  );
  return set.remove(stale).add(doc, fresh);
}

const emptyFindState: FindState = {
  query: null,
  matches: [],
  current: -1,
  decorations: DecorationSet.empty,
};

function stateFor(query: FindQuery | null, doc: Node, selection: EditorState["selection"]) {
  if (!query || query.text === "") return emptyFindState;
  const matches = findMatches(doc, query);
  const current = currentIndex(matches, selection);
  return { query, matches, current, decorations: decorate(doc, matches, current) };
}

/**
 * The find state after `tr` changed the document: matches in the elements it touched are found
 * again, the others move with the text before or after them.
 */
function refind(old: FindState, tr: Transaction, selection: EditorState["selection"]): FindState {
  const pattern = findPattern(old.query!)!;
  const change = touchedElements([tr], tr.before, tr.doc);
  const mapped = old.decorations.map(tr.mapping, tr.doc);
  if (change === null) return old.decorations === mapped ? old : { ...old, decorations: mapped };
  let pos = 0;
  for (let i = 0; i < change.from; i += 1) pos += tr.doc.child(i).nodeSize;
  let oldEnd = pos;
  for (let i = change.from; i < change.oldTo; i += 1) oldEnd += tr.before.child(i).nodeSize;
  let newEnd = pos;
  for (let i = change.from; i < change.newTo; i += 1) newEnd += tr.doc.child(i).nodeSize;
  const shift = newEnd - oldEnd;
  const range = { from: change.from, to: change.newTo, pos };
  const found = matchesIn(tr.doc, pattern, typesOf(old.query!), range);
  const kept = firstAtOrAfter(old.matches, pos);
  const resumed = firstAtOrAfter(old.matches, oldEnd);
  const after = old.matches.slice(resumed).map((m) => ({ from: m.from + shift, to: m.to + shift }));
  const matches = [...old.matches.slice(0, kept), ...found, ...after];
  const current = currentIndex(matches, selection);
  const stale = mapped.find(pos, newEnd).filter((d) => d.from >= pos && d.to <= newEnd);
  let decorations = mapped.remove(stale).add(
    tr.doc,
    found.map((m) => Decoration.inline(m.from, m.to, { class: matchClass(false) })),
  );
  // The current match is drawn apart: a former one kept outside the span is drawn plain again.
  let wasKept: FindMatch | undefined;
  if (old.current >= 0 && old.current < kept) wasKept = matches[old.current];
  else if (old.current >= resumed) wasKept = matches[old.current - resumed + kept + found.length];
  if (wasKept !== matches[current])
    decorations = moveCurrent(decorations, tr.doc, wasKept, matches[current]);
  return { query: old.query, matches, current, decorations };
}

/** The find plug-in: matches drawn as decorations, the current one marked. */
export function findPlugin(): Plugin<FindState> {
  return new Plugin<FindState>({
    key: findKey,
    state: {
      init: () => emptyFindState,
      apply(tr, old, _before, after) {
        const meta = tr.getMeta(findKey) as { query: FindQuery | null } | undefined;
        if (meta) return stateFor(meta.query, after.doc, after.selection);
        if (!old.query) return old;
        if (tr.docChanged) return refind(old, tr, after.selection);
        if (!tr.selectionSet) return old;
        const current = currentIndex(old.matches, after.selection);
        if (current === old.current) return old;
        const decorations = moveCurrent(
          old.decorations,
          after.doc,
          old.matches[old.current],
          old.matches[current],
        );
        return { ...old, current, decorations };
      },
    },
    props: {
      decorations: (state) => findKey.getState(state)?.decorations,
    },
  });
}

/** The find state's status; zero without the plug-in. */
export function findStatus(state: EditorState): FindStatus {
  const found = findKey.getState(state);
  return { count: found?.matches.length ?? 0, current: found?.current ?? -1 };
}

/** A transaction setting the query (null clears it), kept out of the undo history. */
export function setFindQuery(tr: Transaction, query: FindQuery | null): Transaction {
  return tr.setMeta(findKey, { query }).setMeta("addToHistory", false);
}

function selectMatch(tr: Transaction, match: FindMatch): Transaction {
  return tr.setSelection(TextSelection.create(tr.doc, match.from, match.to)).scrollIntoView();
}

/** The match find next goes to from the selection, in `direction`. */
function nextMatch(
  matches: readonly FindMatch[],
  selection: { from: number; to: number },
  direction: 1 | -1,
): FindMatch | undefined {
  const isSelection = (m: FindMatch) => m.from === selection.from && m.to === selection.to;
  if (direction === 1) {
    return matches.find((m) => m.from >= selection.to && !isSelection(m)) ?? matches[0];
  }
  const before = matches.filter((m) => m.to <= selection.from && !isSelection(m));
  return before[before.length - 1] ?? matches[matches.length - 1];
}

/**
 * Scrolls the nearest "editor-scroll" area so that the selection sits in its middle when it lies
 * less than 60 px below its top or 40 px above its bottom.
 */
export function scrollMatchIntoView(view: EditorView): void {
  const scroller = view.dom.closest(".editor-scroll");
  if (!scroller) return;
  const match = view.coordsAtPos(view.state.selection.from);
  const box = scroller.getBoundingClientRect();
  if (match.top >= box.top + 60 && match.bottom <= box.bottom - 40) return;
  scroller.scrollTop += match.top - (box.top + box.height / 2);
}

/** Selects the next match (1) or the previous one (−1); not applicable without matches. */
export function findNextCommand(direction: 1 | -1): Command {
  return (state, dispatch) => {
    const matches = findKey.getState(state)?.matches ?? [];
    const match = nextMatch(matches, state.selection, direction);
    if (!match) return false;
    dispatch?.(selectMatch(state.tr, match));
    return true;
  };
}

/**
 * Replaces the selected match with `text`, in the formatting of the match's first character, and
 * selects the next match; when the selection is no match it only finds the next one.
 */
export function replaceCommand(text: string): Command {
  return (state, dispatch) => {
    const found = findKey.getState(state);
    if (!found?.query || found.matches.length === 0) return false;
    const index = currentIndex(found.matches, state.selection);
    if (index < 0) return findNextCommand(1)(state, dispatch);
    if (!dispatch) return true;
    const match = found.matches[index]!;
    const tr = state.tr;
    replaceMatch(tr, match, text);
    const end = match.from + text.length;
    const after = findMatches(tr.doc, found.query);
    const next = after.find((m) => m.from >= end) ?? after[0];
    if (next) selectMatch(tr, next);
    else tr.setSelection(TextSelection.create(tr.doc, end)).scrollIntoView();
    dispatch(tr);
    return true;
  };
}

function replaceMatch(tr: Transaction, match: FindMatch, text: string): void {
  if (text === "") {
    tr.delete(match.from, match.to);
    return;
  }
  const marks = tr.doc.resolve(match.from + 1).marks();
  tr.replaceWith(match.from, match.to, tr.doc.type.schema.text(text, marks));
}

/**
 * Replaces every match with `text`, last to first, in one transaction; `onCount` gets the number
 * replaced (0 when nothing applies).
 */
export function replaceAllCommand(text: string, onCount?: (count: number) => void): Command {
  return (state, dispatch) => {
    const matches = findKey.getState(state)?.matches ?? [];
    if (matches.length === 0) {
      onCount?.(0);
      return false;
    }
    if (dispatch) {
      // Its own undo step, whatever was typed just before: one Undo puts every match back.
      const tr = closeHistory(state.tr);
      for (let i = matches.length - 1; i >= 0; i -= 1) replaceMatch(tr, matches[i]!, text);
      dispatch(tr.scrollIntoView());
    }
    onCount?.(matches.length);
    return true;
  };
}
