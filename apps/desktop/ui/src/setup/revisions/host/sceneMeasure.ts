// The scene statistics that the revision comparison builds its production flags on, taken from
// the planning views so that a scene's length and location read the same everywhere.

import type { BrevaneDocument } from "../../../model/document";
import { eighthsText, headingLocationPart } from "../../../pagination/sceneHeading";
import { documentSceneStatistics } from "../../../pagination/sceneStatistics";
import type { SceneFacts, SceneMeasure } from "../productionFlags";

function scenesOf(document: BrevaneDocument): SceneFacts[] {
  const { elements, settings } = document.project;
  return documentSceneStatistics(elements, settings).map((scene) => ({
    id: scene.id,
    ...(scene.number !== undefined && { number: scene.number }),
    heading: scene.heading,
    location: headingLocationPart(scene.parts.location),
    omitted: scene.omitted === true,
    characters: scene.characters,
    eighths: scene.eighths,
  }));
}

export const sceneMeasure: SceneMeasure = { scenes: scenesOf, eighthsText };
