/**
 * The part of a project the script editor holds: the elements and every record that points into
 * them or that the editor changes with them. It is loaded into the editor as one record and comes
 * back as one record after every change, under the project's own keys.
 */

import type {
  Breakdown,
  CharacterProfile,
  EmbeddedImage,
  OutlineItem,
  ScreenplayElement,
  TovikNote,
} from "./document";

/** The script and its companions; an absent project key is an empty list or record here. */
export interface ScriptContent {
  readonly elements: readonly ScreenplayElement[];
  readonly notes: readonly TovikNote[];
  readonly characters: readonly CharacterProfile[];
  /** The stored pictures; coming out of the editor, only those some element still shows. */
  readonly images: readonly EmbeddedImage[];
  readonly breakdown: Breakdown;
  readonly outline: readonly OutlineItem[];
  readonly outline_layers: readonly string[];
}

/** Script content with only the elements sure to be there, such as a project. */
export type PartialScriptContent = Pick<ScriptContent, "elements"> & Partial<ScriptContent>;

/** The script content of a project, or of any part of one that has the elements. */
export function scriptContentOf(project: PartialScriptContent): ScriptContent {
  return {
    elements: project.elements,
    notes: project.notes ?? [],
    characters: project.characters ?? [],
    images: project.images ?? [],
    breakdown: project.breakdown ?? {},
    outline: project.outline ?? [],
    outline_layers: project.outline_layers ?? [],
  };
}
