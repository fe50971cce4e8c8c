/**
 * Page locks in the editor: locking puts a lock with the page's label on the text where every
 * page begins now; the tracking plug-in keeps each lock on that text through later edits (it is
 * mapped with the edit, sticking to the left), so that the page breaks stay where they were and
 * new text makes A-pages.
 */

import { isHistoryTransaction } from "prosemirror-history";
import type { Node } from "prosemirror-model";
import { Plugin, type Command, type Transaction } from "prosemirror-state";
import { ReplaceStep } from "prosemirror-transform";
import { allRemote, notARevisionMetaKey } from "../meta";
import { codePointOffset, utf16Offset } from "../textPositions";
import { paginationOf } from "../pageView/pageBreaks";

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

/** The locks of `before` carried through `transactions` into `after`. */
export function trackedPageLocks(
  before: Node,
  after: Node,
  transactions: readonly Transaction[],
): PageLock[][] {
  const starts: number[] = [];
  after.forEach((_, pos) => starts.push(pos));
  const locks: PageLock[][] = starts.map(() => []);
  before.forEach((node, pos) => {
    for (const old of locksOf(node)) {
      const text = node.textContent;
      let at = pos + 1 + utf16Offset(text, old.offset ?? 0);
      for (const tr of transactions) at = tr.mapping.map(at, -1);
      const $at = after.resolve(at);
      if ($at.depth >= 1) {
        locks[$at.index(0)]!.push(
          lock(old.label, codePointOffset($at.parent.textContent, $at.parentOffset)),
        );
      } else {
        locks[Math.min($at.index(0), starts.length - 1)]!.push(lock(old.label, 0));
      }
    }
  });
  return locks;
}

/** The plug-in that keeps page locks on their text through edits. */
export function pageLockTracking(): Plugin {
  return new Plugin({
    appendTransaction(transactions, oldState, newState) {
      if (allRemote(transactions) || !hasPageLocks(oldState.doc)) return null;
      if (transactions.some(isHistoryTransaction)) return null;
      const replaces = transactions.some((tr) => tr.steps.some((s) => s instanceof ReplaceStep));
      if (!replaces) return null;
      const tr = newState.tr;
      replacePageLocks(tr, trackedPageLocks(oldState.doc, newState.doc, transactions));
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
