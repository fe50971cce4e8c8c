/**
 * Capital I: a lone small "i" (or i'm, i'll, i'd, i've) becomes "I" when the writer types the
 * blank or punctuation after it, in the element types that hold prose. The capital is a separate
 * undo step, and an "i" given back by Undo is never capitalised again.
 */

import { Plugin, PluginKey, type EditorState } from "prosemirror-state";
import type { ElementType } from "../../model/elementTypes";
import { caretElement, elementTypeOf } from "../commands/caretElement";
import {
  appendCapital,
  applyCapitalPositions,
  capitalProps,
  noCapitalPositions,
  type CapitalPositions,
} from "./capitalPositions";

/** The typed texts after which a lone "i" is capitalised. */
const capitalITriggers: ReadonlySet<string> = new Set([
  " ",
  "\u00a0",
  ",",
  "!",
  "?",
  ";",
  ":",
  ")",
  "]",
  '"',
  "\u201d",
  "\u2026",
]);

/** The element types in which capital I acts. */
const capitalIElementTypes: ReadonlySet<ElementType> = new Set([
  "action",
  "dialogue",
  "parenthetical",
  "general_text",
  "lyrics",
  "centered",
]);

// A small "i" with no letter, digit, "_", apostrophe, full stop or hyphen before it, perhaps
// with 'm, 'll, 'd or 've, perhaps followed by closing punctuation, at the end of the text.
const loneI = /(?<![\p{L}\p{N}_'\u2019.-])i(?:['\u2019](?:m|ll|d|ve))?[.,!?;:\u2026"\u201d)\]]*$/u;

/** The offset of the lone "i" that ends `textBefore` (as described above), or -1. */
export function loneIOffset(textBefore: string): number {
  return loneI.exec(textBefore)?.index ?? -1;
}

/** Where typing `text` over `from`–`to` in `state` capitalises a lone "i", or null. */
function loneIAt(
  state: EditorState,
  from: number,
  to: number,
  text: string,
  isOn: () => boolean,
): number | null {
  if (from !== to || !capitalITriggers.has(text) || !isOn()) return null;
  const element = caretElement(state);
  if (!element || !capitalIElementTypes.has(elementTypeOf(element.node))) return null;
  const start = element.pos + 1;
  const offset = loneIOffset(state.doc.textBetween(start, from));
  if (offset < 0) return null;
  const at = start + offset;
  if (capitalIKey.getState(state)?.declined.includes(at)) return null;
  return at;
}

/** The plug-in's key ("tovikCueCapitalI"). */
const capitalIKey = new PluginKey<CapitalPositions>("tovikCueCapitalI");

/** The plug-in; `isOn` is asked on every typed insertion. */
export function capitalIPlugin(isOn: () => boolean): Plugin<CapitalPositions> {
  return new Plugin<CapitalPositions>({
    key: capitalIKey,
    state: {
      init: () => noCapitalPositions,
      apply: (tr, value) =>
        applyCapitalPositions(
          tr,
          value,
          capitalIKey,
          (c) => c === "I",
          (c) => c === "i",
        ),
    },
    appendTransaction: (transactions, _old, state) =>
      appendCapital(transactions, state, capitalIKey),
    props: capitalProps(capitalIKey, (state, from, to, text) => {
      const at = loneIAt(state, from, to, text, isOn);
      return at === null ? null : { at, length: 1, capital: "I" };
    }),
  });
}
