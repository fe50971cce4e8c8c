/**
 * Laying a template onto the board: one group per step in the template's layout, and for circle
 * templates a centre group first, all sharing one fresh placement id. A placement never replaces
 * what is on the board; it goes below everything already there.
 */

import type { BeatGroup } from "../../model/document";
import { type NormalBeatBoard, type StructureRef } from "../../model/boardRecords";
import { newGroup } from "./groups";
import { hubRect, layoutSteps } from "./layouts";
import { boundingRect, rectCenter, type BoardPoint } from "../../model/boardRects";
import { hubStepId } from "./structureRefs";
import { defaultStepSize, type StructureTemplate } from "./templates";

/** How far below the board's content a new placement starts. */
const placementDrop = 120;

function withRef(group: BeatGroup, ref: StructureRef): BeatGroup {
  return { ...group, structure: ref };
}

/** The groups of one new placement whose layout starts at the origin: the hub first, if any. */
export function placeStructure(template: StructureTemplate, origin: BoardPoint): BeatGroup[] {
  const instance = crypto.randomUUID();
  const sizes = template.steps.map((step) => defaultStepSize(template, step));
  const rects = layoutSteps(template, origin, sizes);
  const steps = template.steps.map((step, i) =>
    withRef(newGroup(template.kind, rects[i]!, step.name, step.color), {
      model: template.id,
      step: step.id,
      instance,
    }),
  );
  if (template.layout !== "circle" || !template.hub || rects.length === 0) return steps;
  const centres = rects.map(rectCenter);
  const middle = {
    x: centres.reduce((sum, c) => sum + c.x, 0) / centres.length,
    y: centres.reduce((sum, c) => sum + c.y, 0) / centres.length,
  };
  const hub = withRef(newGroup("custom", hubRect(middle, rects), ""), {
    model: template.id,
    step: hubStepId,
    instance,
  });
  return [hub, ...steps];
}

/** Where a template added to the board starts: under everything on it, or (0, 0) when empty. */
export function addStructureOrigin(board: NormalBeatBoard): BoardPoint {
  const bounds = boundingRect([...board.beats, ...board.groups]);
  if (!bounds) return { x: 0, y: 0 };
  return { x: bounds.x, y: bounds.y + bounds.height + placementDrop };
}

/** The board with a new placement of the template added below its content. */
export function addStructure(
  board: NormalBeatBoard,
  template: StructureTemplate,
): { board: NormalBeatBoard; ids: string[] } {
  const groups = placeStructure(template, addStructureOrigin(board));
  return {
    board: { ...board, groups: [...board.groups, ...groups] },
    ids: groups.map((g) => g.id),
  };
}
