/**
 * The elements whose speech an edit can change. A speech is a cue with the dialogue,
 * parenthetical and lyrics elements after it, so retyping, joining or deleting elements changes
 * the speeches of their neighbours too: work redone for the touched elements must be redone for
 * the whole speeches around them.
 */

import type { Node } from "prosemirror-model";
import { elementTypeOf } from "../commands/caretElement";

function isSpeechPart(node: Node): boolean {
  const type = elementTypeOf(node);
  return type === "dialogue" || type === "parenthetical" || type === "lyrics";
}

const isCue = (node: Node) => elementTypeOf(node) === "character";

/**
 * Elements `from` to `to` (exclusive) of `doc` widened to the speeches that hold or follow them.
 * With `pairs` the span also takes every speech next to one in it, up to the nearest element of
 * another kind on both sides, as dual dialogue pairs each speech with its neighbour and a change
 * of one pair can shift every pair after it.
 */
export function speechSpan(
  doc: Node,
  from: number,
  to: number,
  pairs: boolean,
): { from: number; to: number } {
  let start = Math.min(from, doc.childCount);
  let end = Math.min(Math.max(to, start), doc.childCount);
  const inSpeech = (node: Node) => isSpeechPart(node) || (pairs && isCue(node));
  while (start > 0) {
    const node = doc.child(start - 1);
    if (!inSpeech(node) && !isCue(node)) break;
    start -= 1;
    if (!pairs && isCue(node)) break;
  }
  while (end < doc.childCount && inSpeech(doc.child(end))) end += 1;
  return { from: start, to: end };
}
