/**
 * The frame's handlers for the planning views: the outline (items over the script's pages, in
 * layers), the index cards, the scenes panel and the notes panel, one object over one host.
 */

import { createNoteHandlers } from "./noteHandlers";
import { createOutlineHandlers } from "./outlineHandlers";
import type { PlanningHost } from "./planningHost";
import { createSceneHandlers } from "./sceneHandlers";

/** The handlers over `host`. */
export function createPlanningHandlers(host: PlanningHost) {
  return {
    ...createOutlineHandlers(host),
    ...createSceneHandlers(host),
    ...createNoteHandlers(host),
  };
}

/** The planning handlers. */
export type PlanningHandlers = ReturnType<typeof createPlanningHandlers>;
