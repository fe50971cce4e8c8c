/**
 * Which completions the editor offers for its current state: only with an empty selection at
 * the very end of an element's text and the element popup closed; the element's type picks the
 * source.
 *
 * Sources read the whole script (speakers, locations, acts), so the list of element types and
 * texts is built once per document value and kept while the caret moves.
 */

import type { Node } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import { charactersOf } from "../convert/fromEditor";
import { caretElement, elementTypeOf } from "../commands/caretElement";
import { elementMenuState } from "../elementMenu/elementMenuPlugin";
import { actSuggestions, endOfActSuggestions } from "./acts";
import { cueSuggestions, type TypedText } from "./cues";
import { autocompleteQuery, uniqueLocations } from "./headings";
import {
  centeredPhrases,
  listSuggestions,
  scriptEndPhrases,
  shotPhrases,
  type SuggestionMatch,
} from "./lists";

const nodeTexts = new WeakMap<Node, TypedText>();
const docTexts = new WeakMap<Node, TypedText[]>();
const docLocations = new WeakMap<Node, string[]>();

/** The type and text of every element of `doc`, computed once per document (and per node). */
export function typedTextsOf(doc: Node): TypedText[] {
  let texts = docTexts.get(doc);
  if (texts) return texts;
  texts = [];
  doc.forEach((node) => {
    let entry = nodeTexts.get(node);
    if (!entry) {
      entry = { type: elementTypeOf(node), text: node.textContent };
      nodeTexts.set(node, entry);
    }
    texts!.push(entry);
  });
  docTexts.set(doc, texts);
  return texts;
}

/** The locations of the scene headings of `doc`, computed once per document. */
function locationsOf(doc: Node): string[] {
  let locations = docLocations.get(doc);
  if (!locations) {
    const headings = typedTextsOf(doc).filter((entry) => entry.type === "scene_heading");
    locations = uniqueLocations(headings.map((entry) => entry.text));
    docLocations.set(doc, locations);
  }
  return locations;
}

function castNames(doc: Node): string[] {
  return charactersOf(doc)
    .map((profile) => profile.name)
    .filter((name): name is string => typeof name === "string");
}

/** The completions at the caret, with document positions, or null. */
export function autocompleteSuggestions(state: EditorState): SuggestionMatch | null {
  const { selection, doc } = state;
  if (!selection.empty || elementMenuState(state).open) return null;
  const element = caretElement(state);
  if (!element || selection.$from.parentOffset !== element.node.content.size) return null;
  const text = element.node.textContent;
  const { index } = element;
  let match: SuggestionMatch | null;
  switch (elementTypeOf(element.node)) {
    case "scene_heading":
      match = autocompleteQuery(text, "scene_heading", () => locationsOf(doc));
      break;
    case "transition":
      match = autocompleteQuery(text, "transition", () => []);
      break;
    case "character":
      match = cueSuggestions(text, typedTextsOf(doc), index, castNames(doc));
      break;
    case "shot":
      match = listSuggestions(text, shotPhrases, "shot");
      break;
    case "new_act":
      match = listSuggestions(text, actSuggestions(typedTextsOf(doc), index), "act");
      break;
    case "end_of_act":
      match = listSuggestions(text, endOfActSuggestions(typedTextsOf(doc), index), "act");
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
