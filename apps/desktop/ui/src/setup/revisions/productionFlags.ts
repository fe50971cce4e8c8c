/**
 * What the production should look at between two versions: new and omitted scenes, new locations
 * and speaking characters, scenes whose length changed, and removed scenes.
 */

import { characterNameKey } from "../../model/cues";
import type { BrevaneDocument } from "../../model/document";

/** One scene of a version as the production looks at it. */
export interface SceneFacts {
  id: string;
  number?: string;
  /** The heading text; an omitted scene's stored heading. */
  heading: string;
  /** The main location in upper case; empty when the heading names none. */
  location: string;
  omitted: boolean;
  /** Name keys of the characters who speak, in order of first speech. */
  characters: string[];
  /** Length in eighths of a page. */
  eighths: number;
}

/**
 * The scene statistics the flags are built on: the scenes of a version with their lengths as the
 * planning views measure them, and how those views write a length.
 */
export interface SceneMeasure {
  scenes(document: BrevaneDocument): SceneFacts[];
  eighthsText(eighths: number): string;
}

type ProductionFlagKind =
  "new_location" | "new_character" | "new_scene" | "omitted_scene" | "removed_scene" | "length";

export interface ProductionFlag {
  kind: ProductionFlagKind;
  subject: string;
  /** The scene number, a blank and the heading in capitals (no number: the heading alone). */
  scene: string;
  /** Null for removed scenes. */
  sceneId: string | null;
  /** Length changes only: "+1/8 page", "−1 2/8 pages". */
  detail?: string;
}

export const productionFlagLabels: Readonly<Record<ProductionFlagKind, string>> = {
  new_location: "New location",
  new_character: "New speaking character",
  new_scene: "New scene",
  omitted_scene: "Omitted scene",
  removed_scene: "Removed scene",
  length: "Length changed",
};

const sceneLabel = (scene: SceneFacts) => {
  const heading = scene.heading.toUpperCase();
  return scene.number ? `${scene.number} ${heading}` : heading;
};

/** The length change of a scene as "+1/8 page" or "−1 2/8 pages". */
export function lengthChangeText(measure: SceneMeasure, before: number, after: number): string {
  const difference = Math.abs(after - before);
  const sign = after > before ? "+" : "\u2212";
  return `${sign}${measure.eighthsText(difference)} ${difference > 8 ? "pages" : "page"}`;
}

/** The flags of "after" against "before", scene by scene, removed scenes last. */
export function productionFlags(
  beforeDocument: BrevaneDocument,
  afterDocument: BrevaneDocument,
  measure: SceneMeasure,
): ProductionFlag[] {
  const before = measure.scenes(beforeDocument);
  const after = measure.scenes(afterDocument);
  const beforeById = new Map(before.map((scene) => [scene.id, scene]));
  const knownLocations = new Set(before.map((scene) => scene.location));
  const knownCharacters = new Set(
    beforeDocument.project.elements
      .filter((element) => element.type === "character")
      .map((element) => characterNameKey(element.text)),
  );
  const flags: ProductionFlag[] = [];
  for (const scene of after) {
    const earlier = beforeById.get(scene.id);
    const heading = scene.heading.toUpperCase();
    const flag = (kind: ProductionFlagKind, subject: string, detail?: string) =>
      flags.push({
        kind,
        subject,
        scene: sceneLabel(scene),
        sceneId: scene.id,
        ...(detail !== undefined && { detail }),
      });
    if (!earlier && !scene.omitted) flag("new_scene", heading);
    if (earlier && scene.omitted && !earlier.omitted) flag("omitted_scene", heading);
    const location = scene.location;
    if (location !== "" && !scene.omitted && !knownLocations.has(location)) {
      flag("new_location", heading);
      knownLocations.add(location);
    }
    for (const character of scene.characters) {
      if (knownCharacters.has(character)) continue;
      flag("new_character", character);
      knownCharacters.add(character);
    }
    if (earlier && !scene.omitted && earlier.eighths !== scene.eighths) {
      flag("length", heading, lengthChangeText(measure, earlier.eighths, scene.eighths));
    }
  }
  const afterIds = new Set(after.map((scene) => scene.id));
  for (const scene of before) {
    if (afterIds.has(scene.id)) continue;
    flags.push({
      kind: "removed_scene",
      subject: scene.heading.toUpperCase(),
      scene: sceneLabel(scene),
      sceneId: null,
    });
  }
  return flags;
}
