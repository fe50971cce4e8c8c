/**
 * Sentence capitals: the first letter of a sentence becomes a capital as it is typed, in the
 * element types that hold prose. "Dr. smith" and "wait... what" are not sentence starts. The
 * capital is a separate undo step, and a letter given back by Undo is never capitalised again.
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

/** The element types in which sentence capitals act. */
const sentenceCapitalTypes: ReadonlySet<ElementType> = new Set([
  "action",
  "dialogue",
  "general_text",
  "lyrics",
  "centered",
]);

/** Abbreviations after which a full stop does not end a sentence (compared in lower case). */
const titleAbbreviations: ReadonlySet<string> = new Set(
  "mr mrs ms mx dr st jr sr prof rev gen col capt lt sgt mt ft no vs etc approx dept est fig vol ca".split(
    " ",
  ),
);

const openers = /["'\u201c\u201d\u2018\u2019([\u00bf\u00a1]+$/u;
const blankRun = /[ \t\u00a0]+$/;
const closers = /["'\u201d\u2019)\]]*$/u;
const stops = /[.!?]+$/;

/** True when the text before the caret ends where a new sentence starts. */
export function atSentenceStart(textBefore: string): boolean {
  const text = textBefore.replace(openers, "");
  if (/(^|\n)[ \t\u00a0]*$/.test(text)) return true;
  const blanks = blankRun.exec(text);
  if (!blanks) return false;
  let rest = text.slice(0, blanks.index);
  rest = rest.slice(0, rest.length - closers.exec(rest)![0].length);
  const punctuation = stops.exec(rest)?.[0];
  if (!punctuation) return false;
  rest = rest.slice(0, rest.length - punctuation.length);
  const word = /[^ \t\u00a0\n]+$/.exec(rest)?.[0];
  if (!word) return false;
  if (!punctuation.startsWith(".")) return true;
  if (punctuation.length > 1) return false;
  const bare = word.replace(/^["'\u201c\u2018([\u00bf\u00a1]+/u, "");
  return (
    !/^\p{L}$/u.test(bare) && !bare.includes(".") && !titleAbbreviations.has(bare.toLowerCase())
  );
}

/** Whether typing `text` over `from`–`to` in `state` starts a sentence with a capital. */
function startsSentence(
  state: EditorState,
  from: number,
  to: number,
  text: string,
  isOn: () => boolean,
): boolean {
  if (!/^\p{Ll}$/u.test(text) || text.toLocaleUpperCase() === text || !isOn()) return false;
  const element = caretElement(state);
  if (!element || !sentenceCapitalTypes.has(elementTypeOf(element.node))) return false;
  const positions = sentenceCapitalsKey.getState(state) ?? noCapitalPositions;
  if (positions.declined.includes(from)) return false;
  if (to - from === 1 && positions.capitalised.includes(from)) return false;
  return atSentenceStart(state.doc.textBetween(element.pos + 1, from));
}

/** The plug-in's key ("tovikCueSentenceCapitals"). */
export const sentenceCapitalsKey = new PluginKey<CapitalPositions>("tovikCueSentenceCapitals");

/** The plug-in; `isOn` is asked on every typed text. */
export function sentenceCapitalsPlugin(isOn: () => boolean): Plugin<CapitalPositions> {
  return new Plugin<CapitalPositions>({
    key: sentenceCapitalsKey,
    state: {
      init: () => noCapitalPositions,
      apply: (tr, value) =>
        applyCapitalPositions(
          tr,
          value,
          sentenceCapitalsKey,
          (c) => /^\p{Lu}$/u.test(c),
          (c) => /^\p{Ll}$/u.test(c),
        ),
    },
    appendTransaction: (transactions, _old, state) =>
      appendCapital(transactions, state, sentenceCapitalsKey),
    props: capitalProps(sentenceCapitalsKey, (state, from, to, text) =>
      startsSentence(state, from, to, text, isOn)
        ? { at: from, length: text.length, capital: text.toLocaleUpperCase() }
        : null,
    ),
  });
}
