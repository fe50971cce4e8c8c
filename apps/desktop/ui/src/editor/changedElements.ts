/**
 * The top-level elements a transaction may have changed, from its steps alone, so that plug-ins
 * keeping something per element (spelling marks) redo only those.
 *
 * Every step's changed stretch is carried through the later steps into the final document; the
 * elements touching the union of those stretches are the changed ones. Elements before them are
 * equal to the old document's at the same index, and so are the elements after them counted from
 * the end.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import {
  AddMarkStep,
  AddNodeMarkStep,
  AttrStep,
  DocAttrStep,
  RemoveMarkStep,
  RemoveNodeMarkStep,
  type Step,
} from "prosemirror-transform";

/**
 * Elements `from` up to (not including) `to` of the new document replace elements `from` up to
 * `oldTo` of the old one; `fromPos` and `toPos` are the new document's positions around them.
 */
export interface ChangedElements {
  from: number;
  to: number;
  oldTo: number;
  fromPos: number;
  toPos: number;
}

/**
 * What a step that moves no position changed in its own document: a stretch, nothing (document
 * attributes), or, for a kind of step not known here, possibly anything.
 */
function unmappedChange(step: Step): [number, number] | null | "all" {
  if (step instanceof AttrStep || step instanceof AddNodeMarkStep) return [step.pos, step.pos + 1];
  if (step instanceof RemoveNodeMarkStep) return [step.pos, step.pos + 1];
  if (step instanceof AddMarkStep || step instanceof RemoveMarkStep) return [step.from, step.to];
  if (step instanceof DocAttrStep) return null;
  return "all";
}

/** The stretch of positions of the final document that the transaction's steps changed. */
function changedStretch(tr: Transaction): [number, number] | null {
  let from = Infinity;
  let to = -Infinity;
  tr.steps.forEach((step, index) => {
    const map = tr.mapping.maps[index]!;
    if (from <= to) {
      from = map.map(from, -1);
      to = map.map(to, 1);
    }
    let mapped = false;
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      mapped = true;
      from = Math.min(from, newStart);
      to = Math.max(to, newEnd);
    });
    if (mapped) return;
    const own = unmappedChange(step);
    if (own === "all") {
      from = 0;
      to = tr.docs[index + 1]?.content.size ?? tr.doc.content.size;
    } else if (own) {
      from = Math.min(from, own[0]);
      to = Math.max(to, own[1]);
    }
  });
  return from <= to ? [from, to] : null;
}

/** The elements of `tr`'s document that its steps may have changed, or null for none. */
export function changedElements(tr: Transaction): ChangedElements | null {
  if (!tr.docChanged) return null;
  const stretch = changedStretch(tr);
  if (!stretch) return null;
  const [start, end] = stretch;
  const doc: Node = tr.doc;
  let from = -1;
  let to = 0;
  let fromPos = 0;
  let toPos = 0;
  let pos = 0;
  for (let index = 0; index < doc.childCount && pos <= end; index += 1) {
    const next = pos + doc.child(index).nodeSize;
    // An element whose edge the stretch only touches counts too: a deletion between two
    // elements leaves an empty stretch at their border.
    if (next >= start) {
      if (from < 0) {
        from = index;
        fromPos = pos;
      }
      to = index + 1;
      toPos = next;
    }
    pos = next;
  }
  if (from < 0) {
    from = to = doc.childCount;
    fromPos = toPos = doc.content.size;
  }
  const oldTo = Math.max(from, tr.before.childCount - (doc.childCount - to));
  return { from, to, oldTo, fromPos, toPos };
}
