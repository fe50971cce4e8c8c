/**
 * Keeps every element id a non-empty text, unique in the script.
 *
 * Pasting an element copied from the same script, or a split made by the base key map, can leave
 * two elements with one id. After a local change that leaves a missing or repeated id, the
 * elements are walked in order; the first holder of an id keeps it, and a later one gets a fresh
 * id and loses its page locks (they belonged to the element it was copied from).
 *
 * Whether any id is missing or repeated is known without a walk: the plug-in's state counts the
 * holders of every id and is brought up to date from the elements each transaction touched.
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey } from "prosemirror-state";
import { allRemote, anyDocChanged, notARevisionMetaKey } from "../meta";
import { touchedElements } from "./touchedElements";

/** The holders of every id, and how many elements lack an id or repeat one. */
interface IdCounts {
  holders: ReadonlyMap<string, number>;
  faults: number;
}

/** The plug-in's key. */
export const uniqueElementIdsKey = new PluginKey<IdCounts>("uniqueElementIds");

const idOf = (node: Node): string | null => {
  const id: unknown = node.attrs.id;
  return typeof id === "string" && id !== "" ? id : null;
};

/** `counts` with the ids of `removed` taken out and those of `added` put in. */
function recount(counts: IdCounts, removed: readonly Node[], added: readonly Node[]): IdCounts {
  const out = removed.map(idOf);
  const into = added.map(idOf);
  if (out.length === into.length && out.every((id, i) => id === into[i])) return counts;
  const holders = new Map(counts.holders);
  let faults = counts.faults;
  for (const id of out) {
    if (id === null) faults -= 1;
    else {
      const count = holders.get(id)!;
      if (count > 1) faults -= 1;
      if (count === 1) holders.delete(id);
      else holders.set(id, count - 1);
    }
  }
  for (const id of into) {
    if (id === null) faults += 1;
    else {
      const count = holders.get(id) ?? 0;
      if (count > 0) faults += 1;
      holders.set(id, count + 1);
    }
  }
  return { holders, faults };
}

function countIds(doc: Node): IdCounts {
  const elements: Node[] = [];
  doc.forEach((node) => elements.push(node));
  return recount({ holders: new Map(), faults: 0 }, [], elements);
}

const children = (doc: Node, from: number, to: number): Node[] => {
  const nodes: Node[] = [];
  for (let i = from; i < to; i += 1) nodes.push(doc.child(i));
  return nodes;
};

/** The plug-in that gives missing and repeated element ids fresh ones. */
export function uniqueElementIds(): Plugin<IdCounts> {
  return new Plugin<IdCounts>({
    key: uniqueElementIdsKey,
    state: {
      init: (_config, state) => countIds(state.doc),
      apply(tr, counts) {
        if (!tr.docChanged) return counts;
        const change = touchedElements([tr], tr.before, tr.doc);
        if (change === null) return counts;
        return recount(
          counts,
          children(tr.before, change.from, change.oldTo),
          children(tr.doc, change.from, change.newTo),
        );
      },
    },
    appendTransaction(transactions, _oldState, state) {
      if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
      if (uniqueElementIdsKey.getState(state)!.faults === 0) return null;
      const seen = new Set<string>();
      const tr = state.tr;
      state.doc.forEach((node, offset) => {
        const id = idOf(node);
        if (id !== null && !seen.has(id)) {
          seen.add(id);
          return;
        }
        tr.setNodeAttribute(offset, "id", crypto.randomUUID());
        if (node.attrs.pageLocks !== null) tr.setNodeAttribute(offset, "pageLocks", null);
      });
      return tr.docChanged ? tr.setMeta(notARevisionMetaKey, true) : null;
    },
  });
}
