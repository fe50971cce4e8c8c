/**
 * Which completions the editor offers for its current state: only with an empty selection at
 * the very end of an element's text and the element popup closed; the element's type picks the
 * source.
 *
 * Sources read the whole script (speakers, locations, acts) through the element index the
 * plug-in keeps up to date; what only some completions need (locations, acts, extensions) is
 * gathered from it when asked.
 */

import type { Node } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import { charactersOf } from "../convert/fromEditor";
import { caretElement, elementTypeOf } from "../commands/caretElement";
import { elementMenuState } from "../elementMenu/elementMenuPlugin";
import { actSuggestions, endOfActSuggestions } from "./acts";
import { cueSuggestions } from "./cues";
import { indexElements, type ElementIndex } from "./elementIndex";
import { autocompleteQuery, uniqueLocations } from "./headings";
import {
  centeredPhrases,
  listSuggestions,
  scriptEndPhrases,
  shotPhrases,
  type SuggestionMatch,
} from "./lists";

/** The locations of the scene headings among `index`'s elements. */
function locationsOf(index: ElementIndex): string[] {
  const headings: string[] = [];
  for (const entry of index.elements) if (entry.type === "scene_heading") headings.push(entry.text);
  return uniqueLocations(headings);
}

function castNames(doc: Node): string[] {
  return charactersOf(doc)
    .map((profile) => profile.name)
    .filter((name): name is string => typeof name === "string");
}

/**
 * The completions at the caret, with document positions, or null; `indexOf` gives the element
 * index of `state`'s document, asked only where the caret may have completions.
 */
export function autocompleteSuggestions(
  state: EditorState,
  indexOf: () => ElementIndex = () => indexElements(state.doc),
): SuggestionMatch | null {
  const { selection, doc } = state;
  if (!selection.empty || elementMenuState(state).open) return null;
  const element = caretElement(state);
  if (!element || selection.$from.parentOffset !== element.node.content.size) return null;
  const text = element.node.textContent;
  const at = element.index;
  const index = indexOf();
  const { elements } = index;
  let match: SuggestionMatch | null;
  switch (elementTypeOf(element.node)) {
    case "scene_heading":
      match = autocompleteQuery(text, "scene_heading", () => locationsOf(index));
      break;
    case "transition":
      match = autocompleteQuery(text, "transition", () => []);
      break;
    case "character":
      match = cueSuggestions(text, elements, at, castNames(doc), index.speakers);
      break;
    case "shot":
      match = listSuggestions(text, shotPhrases, "shot");
      break;
    case "new_act":
      match = listSuggestions(text, actSuggestions(elements, at), "act");
      break;
    case "end_of_act":
      match = listSuggestions(text, endOfActSuggestions(elements, at), "act");
      break;
    case "centered":
      match = listSuggestions(text, centeredPhrases, "centered");
      break;
    case "end_of_script":
      match = listSuggestions(text, scriptEndPhrases, "centered");
      break;
    default:
      match = null;
  }
  if (!match) return null;
  const start = element.pos + 1;
  return { ...match, from: match.from + start, to: match.to + start };
}
