/**
 * Keeps every element id a non-empty text, unique in the script.
 *
 * Pasting an element copied from the same script, or a split made by the base key map, can leave
 * two elements with one id. After every local change the elements are walked in order; the first
 * holder of an id keeps it, and a later one gets a fresh id and loses its page locks (they
 * belonged to the element it was copied from).
 */

import { Plugin, PluginKey } from "prosemirror-state";
import { allRemote, anyDocChanged, notARevisionMetaKey } from "../meta";

/** The plug-in's key. */
export const uniqueElementIdsKey = new PluginKey("uniqueElementIds");

/** The plug-in that gives missing and repeated element ids fresh ones. */
export function uniqueElementIds(): Plugin {
  return new Plugin({
    key: uniqueElementIdsKey,
    appendTransaction(transactions, _oldState, state) {
      if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
      const seen = new Set<string>();
      const tr = state.tr;
      state.doc.forEach((node, offset) => {
        const id: unknown = node.attrs.id;
        if (typeof id === "string" && id !== "" && !seen.has(id)) {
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
