/**
 * When a transaction leaves the completions at the caret as they were, so that the plug-in need
 * not work them out again: mostly a co-writer's edit elsewhere in the script, which moves the
 * caret only by mapping.
 *
 * Completions read the text of the caret's element and, by its type, elements elsewhere: a cue
 * the cues and scene headings anywhere (speakers, extensions) and its scene's other elements up
 * to it (names mentioned in the action), a scene heading the others (locations), an act the new
 * acts; and the cast in the document's attributes. An edit that touches none of these keeps the
 * match, moved with the document.
 */

import type { EditorState, Transaction } from "prosemirror-state";
import { elementMenuState } from "../elementMenu/elementMenuPlugin";
import type { ElementType } from "../../model/elementTypes";
import type { TouchedElements } from "../plugins/touchedElements";
import type { ElementIndex } from "./elementIndex";
import type { SuggestionMatch } from "./lists";

const none: ReadonlySet<ElementType> = new Set();

/** The element types the completions in an element of each type read wherever they stand. */
const readEverywhere: Partial<Record<ElementType, ReadonlySet<ElementType>>> = {
  character: new Set(["character", "scene_heading"]),
  scene_heading: new Set(["scene_heading"]),
  new_act: new Set(["new_act"]),
  end_of_act: new Set(["new_act"]),
};

function anyOf(types: ReadonlySet<ElementType>, index: ElementIndex, from: number, to: number) {
  if (types.size === 0) return false;
  for (let i = from; i < to; i += 1) if (types.has(index.elements.at(i)!.type)) return true;
  return false;
}

/** True when a scene heading stands among elements `from` up to (not including) `to`. */
function headingBetween(index: ElementIndex, from: number, to: number): boolean {
  for (let i = to - 1; i >= from; i -= 1) {
    if (index.elements.at(i)!.type === "scene_heading") return true;
  }
  return false;
}

/**
 * The match of `newState` when `tr` cannot have changed it (the `previous` one, moved with the
 * document), or undefined when it has to be worked out again. `changed` holds the elements `tr`
 * changed; `before` and `after` give the element indexes of the old and the new document.
 */
export function keptMatch(
  previous: SuggestionMatch | null,
  tr: Transaction,
  oldState: EditorState,
  newState: EditorState,
  changed: TouchedElements | null,
  indexBefore: () => ElementIndex,
  indexAfter: () => ElementIndex,
): SuggestionMatch | null | undefined {
  if (tr.selectionSet || !oldState.selection.empty) return undefined;
  if (elementMenuState(oldState).open !== elementMenuState(newState).open) return undefined;
  if (!tr.docChanged) return previous;
  if (tr.doc.attrs !== tr.before.attrs) return undefined;
  if (changed) {
    const at = newState.selection.$head.index(0);
    const { from, oldTo, newTo: to } = changed;
    if (at >= from && at < to) return undefined;
    const before = indexBefore();
    const after = indexAfter();
    const type = after.elements.at(at)?.type;
    const read = (type && readEverywhere[type]) ?? none;
    if (anyOf(read, before, from, oldTo) || anyOf(read, after, from, to)) return undefined;
    // An edit before a cue is left out only when a scene heading stands between them.
    if (type === "character" && to <= at && !headingBetween(after, to, at)) return undefined;
  }
  if (!previous) return null;
  return { ...previous, from: tr.mapping.map(previous.from), to: tr.mapping.map(previous.to) };
}
