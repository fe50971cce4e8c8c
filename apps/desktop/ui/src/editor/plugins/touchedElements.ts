/**
 * Which elements a batch of transactions touched, so that plug-ins redo their work there only.
 *
 * The steps' ranges are gathered into one span in the old document and one in the new one.
 * Everything outside the spans is carried through the steps unchanged: the elements before them
 * keep their positions, those after them move by the change in size, and both keep their nodes.
 * Steps that leave no range in their map (attribute and mark steps) name their range themselves;
 * a step of a kind not known here counts as touching the whole document.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import {
  AddMarkStep,
  AddNodeMarkStep,
  AttrStep,
  DocAttrStep,
  Mapping,
  RemoveMarkStep,
  RemoveNodeMarkStep,
  ReplaceAroundStep,
  ReplaceStep,
  type Step,
} from "prosemirror-transform";

/** The spans the steps touched: `[oldFrom, oldTo]` of the old document, `[newFrom, newTo]` of the new. */
export interface TouchedSpan {
  oldFrom: number;
  oldTo: number;
  newFrom: number;
  newTo: number;
}

/** Elements `from` to `oldTo` (exclusive) of the old document became `from` to `newTo` of the new. */
export interface TouchedElements {
  from: number;
  oldTo: number;
  newTo: number;
}

/** The ranges `step` touches in the document it applies to. */
function stepRanges(step: Step, doc: Node): [number, number][] {
  if (step instanceof ReplaceStep || step instanceof ReplaceAroundStep) {
    const ranges: [number, number][] = [];
    step.getMap().forEach((from, to) => ranges.push([from, to]));
    return ranges;
  }
  if (step instanceof AddMarkStep || step instanceof RemoveMarkStep) return [[step.from, step.to]];
  if (step instanceof AttrStep || step instanceof AddNodeMarkStep)
    return [[step.pos, step.pos + 1]];
  if (step instanceof RemoveNodeMarkStep) return [[step.pos, step.pos + 1]];
  if (step instanceof DocAttrStep) return [];
  return [[0, doc.content.size]];
}

/** The touched spans of `transactions`, in order; null when no step touched an element. */
export function touchedSpan(transactions: readonly Transaction[]): TouchedSpan | null {
  const maps = new Mapping();
  let span: TouchedSpan | null = null;
  for (const tr of transactions) {
    tr.steps.forEach((step, index) => {
      const doc = tr.docs[index]!;
      const back = maps.invert();
      for (const [from, to] of stepRanges(step, doc)) {
        const oldFrom = back.map(from, -1);
        const oldTo = back.map(to, 1);
        if (span === null) span = { oldFrom, oldTo, newFrom: from, newTo: to };
        else {
          span.oldFrom = Math.min(span.oldFrom, oldFrom);
          span.oldTo = Math.max(span.oldTo, oldTo);
          span.newFrom = Math.min(span.newFrom, from);
          span.newTo = Math.max(span.newTo, to);
        }
      }
      const map = step.getMap();
      if (span !== null) {
        span.newFrom = map.map(span.newFrom, -1);
        span.newTo = map.map(span.newTo, 1);
      }
      maps.appendMap(map);
    });
  }
  return span;
}

/** The number of elements of `doc` that end at or before `pos`. */
function elementsBefore(doc: Node, pos: number): number {
  return doc.resolve(Math.min(pos, doc.content.size)).index(0);
}

/** The number of elements of `doc` that start at or after `pos`. */
function elementsAfter(doc: Node, pos: number): number {
  const $pos = doc.resolve(Math.min(pos, doc.content.size));
  return doc.childCount - ($pos.depth > 0 ? $pos.index(0) + 1 : $pos.index(0));
}

const singleChanges = new WeakMap<Transaction, TouchedElements | null>();

/**
 * The elements `transactions` touched going from `before` to `after`, or null for none. Each
 * step's range is resolved in the document the step applied to, where the step resolved it
 * already (the document caches recent positions): the elements before the first range and after
 * the last one of every step stay untouched, so the fewest of them on each side are kept by the
 * whole batch. One transaction's answer is kept for the next plug-in.
 */
export function touchedElements(
  transactions: readonly Transaction[],
  before: Node,
  after: Node,
): TouchedElements | null {
  const single = transactions.length === 1 ? transactions[0]! : null;
  if (single && singleChanges.has(single)) return singleChanges.get(single)!;
  let leading = Infinity;
  let trailing = Infinity;
  for (const tr of transactions) {
    tr.steps.forEach((step, index) => {
      const doc = tr.docs[index]!;
      for (const [from, to] of stepRanges(step, doc)) {
        leading = Math.min(leading, elementsBefore(doc, from));
        trailing = Math.min(trailing, elementsAfter(doc, to));
      }
    });
  }
  let change: TouchedElements | null = null;
  if (leading !== Infinity) {
    const from = Math.min(leading, after.childCount);
    const kept = Math.min(trailing, before.childCount - from, after.childCount - from);
    change = { from, oldTo: before.childCount - kept, newTo: after.childCount - kept };
  }
  if (single) singleChanges.set(single, change);
  return change;
}
