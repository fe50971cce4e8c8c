/**
 * Page locks in the editor: locking puts a lock with the page's label on the text where every
 * page begins now; the tracking plug-in keeps each lock on that text through later edits (it is
 * mapped with the edit, sticking to the left), so that the page breaks stay where they were and
 * new text makes A-pages.
 */

import { isHistoryTransaction } from "prosemirror-history";
import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type Command, type Transaction } from "prosemirror-state";
import { ReplaceStep } from "prosemirror-transform";
import { elementPosition } from "../elementPosition";
import { allRemote, notARevisionMetaKey } from "../meta";
import { codePointOffset, utf16Offset } from "../textPositions";
import { paginationOf } from "../pageView/pageBreaks";
import { touchedElements } from "../plugins/touchedElements";

/** The tracking plug-in's key; its state is the number of elements holding locks. */
export const pageLockTrackingKey = new PluginKey<number>("pageLockTracking");

/** A page lock as the element keeps it; `offset` counts code points and is absent at 0. */
export interface PageLock {
  label: string;
  offset?: number;
}

function locksOf(node: Node): PageLock[] {
  const locks: unknown = node.attrs.pageLocks;
  return Array.isArray(locks) ? (locks as PageLock[]) : [];
}

/** True when some element has page locks. */
export function hasPageLocks(doc: Node): boolean {
  let found = false;
  doc.forEach((node) => {
    if (locksOf(node).length > 0) found = true;
  });
  return found;
}

function lock(label: string, offset: number): PageLock {
  return offset > 0 ? { label, offset } : { label };
}

function sameLocks(a: readonly PageLock[], b: readonly PageLock[]): boolean {
  return (
    a.length === b.length &&
    a.every((x, i) => x.label === b[i]!.label && (x.offset ?? 0) === (b[i]!.offset ?? 0))
  );
}

/** Writes `locks` (one list per element, in order) into `tr`, changing only differing lists. */
export function replacePageLocks(tr: Transaction, locks: readonly PageLock[][]): void {
  const positions: number[] = [];
  tr.doc.forEach((_, pos) => positions.push(pos));
  positions.forEach((pos, index) => {
    const node = tr.doc.nodeAt(pos)!;
    const wanted = [...(locks[index] ?? [])].sort((a, b) => (a.offset ?? 0) - (b.offset ?? 0));
    if (sameLocks(locksOf(node), wanted)) return;
    tr.setNodeAttribute(pos, "pageLocks", wanted.length > 0 ? wanted : null);
  });
}

/** Where a lock of `label` at `at` of the old document lands after `transactions`. */
function landing(
  after: Node,
  transactions: readonly Transaction[],
  label: string,
  at: number,
): { index: number; lock: PageLock } {
  for (const tr of transactions) at = tr.mapping.map(at, -1);
  const $at = after.resolve(at);
  if ($at.depth >= 1) {
    return {
      index: $at.index(0),
      lock: lock(label, codePointOffset($at.parent.textContent, $at.parentOffset)),
    };
  }
  return { index: Math.min($at.index(0), after.childCount - 1), lock: lock(label, 0) };
}

/** The position of the lock `old` in `node` at `pos`. */
const lockPosition = (node: Node, pos: number, old: PageLock) =>
  pos + 1 + utf16Offset(node.textContent, old.offset ?? 0);

/** The locks of `before` carried through `transactions` into `after`. */
export function trackedPageLocks(
  before: Node,
  after: Node,
  transactions: readonly Transaction[],
): PageLock[][] {
  const locks: PageLock[][] = [];
  after.forEach(() => locks.push([]));
  before.forEach((node, pos) => {
    for (const old of locksOf(node)) {
      const { index, lock } = landing(after, transactions, old.label, lockPosition(node, pos, old));
      locks[index]!.push(lock);
    }
  });
  return locks;
}

/**
 * Writes into `tr` the locks `trackedPageLocks` gives, looking only at the elements the
 * transactions touched and those their locks land in: every other element keeps its locks where
 * they were. An untouched element that receives locks lists its own first when it comes before
 * the touched ones and last when it comes after them, as a walk in document order would.
 */
function trackTouchedLocks(
  tr: Transaction,
  before: Node,
  transactions: readonly Transaction[],
): void {
  const after = tr.doc;
  const change = touchedElements(transactions, before, after);
  if (change === null) return;
  const carried = new Map<number, PageLock[]>();
  let pos = elementPosition(before, change.from);
  for (let index = change.from; index < change.oldTo; index += 1) {
    const node = before.child(index);
    for (const old of locksOf(node)) {
      const landed = landing(after, transactions, old.label, lockPosition(node, pos, old));
      carried.set(landed.index, [...(carried.get(landed.index) ?? []), landed.lock]);
    }
    pos += node.nodeSize;
  }
  const last = Math.max(change.newTo, ...carried.keys());
  pos = elementPosition(after, change.from);
  for (let index = change.from; index <= last && index < after.childCount; index += 1) {
    const node = after.child(index);
    const moved = carried.get(index) ?? [];
    const own = locksOf(node).map((old) => lock(old.label, old.offset ?? 0));
    const touched = index < change.newTo;
    if (!touched && moved.length === 0) {
      pos += node.nodeSize;
      continue;
    }
    const wanted = (touched ? moved : [...moved, ...own]).sort(
      (a, b) => (a.offset ?? 0) - (b.offset ?? 0),
    );
    if (!sameLocks(locksOf(node), wanted)) {
      tr.setNodeAttribute(pos, "pageLocks", wanted.length > 0 ? wanted : null);
    }
    pos += node.nodeSize;
  }
}

/** The number of elements holding page locks among `nodes`. */
function lockHolders(doc: Node, from: number, to: number): number {
  let count = 0;
  for (let i = from; i < to; i += 1) if (locksOf(doc.child(i)).length > 0) count += 1;
  return count;
}

/**
 * The plug-in that keeps page locks on their text through edits. Its state counts the elements
 * holding locks, so that a script without locks costs nothing per edit.
 */
export function pageLockTracking(): Plugin<number> {
  return new Plugin<number>({
    key: pageLockTrackingKey,
    state: {
      init: (_config, state) => lockHolders(state.doc, 0, state.doc.childCount),
      apply(tr, holders) {
        if (!tr.docChanged) return holders;
        const change = touchedElements([tr], tr.before, tr.doc);
        if (change === null) return holders;
        return (
          holders -
          lockHolders(tr.before, change.from, change.oldTo) +
          lockHolders(tr.doc, change.from, change.newTo)
        );
      },
    },
    appendTransaction(transactions, oldState, newState) {
      if (allRemote(transactions) || pageLockTrackingKey.getState(oldState) === 0) return null;
      if (transactions.some(isHistoryTransaction)) return null;
      const replaces = transactions.some((tr) => tr.steps.some((s) => s instanceof ReplaceStep));
      if (!replaces) return null;
      const tr = newState.tr;
      trackTouchedLocks(tr, oldState.doc, transactions);
      if (!tr.docChanged) return null;
      return tr.setMeta(notARevisionMetaKey, true);
    },
  });
}

/** Locks every page where it begins now, from the page view's pagination. */
export const lockPagesCommand: Command = (state, dispatch) => {
  const pagination = paginationOf(state);
  if (pagination === null || state.doc.childCount === 0) return false;
  if (!dispatch) return true;
  const locks: PageLock[][] = [];
  state.doc.forEach(() => locks.push([]));
  locks[0]!.push(lock(pagination.labels[0] ?? "1", 0));
  for (const record of pagination.breaks) {
    const text = state.doc.child(record.elementIndex).textContent;
    const offset = codePointOffset(text, Math.min(record.offset, text.length));
    locks[record.elementIndex]!.push(lock(record.label, offset));
  }
  const tr = state.tr;
  replacePageLocks(tr, locks);
  dispatch(tr.setMeta(notARevisionMetaKey, true));
  return true;
};

/** Removes every page lock. */
export const unlockPagesCommand: Command = (state, dispatch) => {
  if (!hasPageLocks(state.doc)) return false;
  if (dispatch) {
    const tr = state.tr;
    replacePageLocks(
      tr,
      Array.from({ length: state.doc.childCount }, () => []),
    );
    dispatch(tr.setMeta(notARevisionMetaKey, true));
  }
  return true;
};
