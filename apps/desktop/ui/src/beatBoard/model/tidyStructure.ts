/**
 * Tidying a placed structure: every step's beats stacked into its grid, every step sized to fit
 * them, and the steps laid out in the template's shape again. A deleted step keeps its gap.
 */

import type { Beat, BeatGroup } from "../../model/document";
import { applyRects, type NormalBeatBoard } from "../../model/boardRecords";
import { hubRect, layoutSteps } from "./layouts";
import { rectCenter, rectContainsPoint, type BoardRect } from "../../model/boardRects";
import { circleOf, evenRing, placementGroups } from "./rings";
import { fittedStepHeight, packClaimed, stepReadingOrder } from "./stepGrid";
import { structureStepInfo } from "./structureRefs";
import { defaultStepSize } from "./templates";

/** The board with the placement tidied; the same board when it has no known steps. */
export function tidyStructure(board: NormalBeatBoard, instance: string): NormalBeatBoard {
  const known = placementGroups(board.groups, instance)
    .map((group) => ({ group, info: structureStepInfo(group) }))
    .filter((s): s is { group: BeatGroup; info: NonNullable<typeof s.info> } => !!s.info)
    .sort((a, b) => a.info.index - b.info.index);
  const first = known[0];
  if (!first) return board;
  const template = first.info.template;
  const origin = {
    x: Math.min(...known.map((s) => s.group.x)),
    y: Math.min(...known.map((s) => s.group.y)),
  };

  const claimed = new Set<string>();
  const claims: Beat[][] = known.map(({ group }) => {
    const inside = board.beats.filter(
      (beat) => !claimed.has(beat.id) && rectContainsPoint(group, rectCenter(beat)),
    );
    for (const beat of inside) claimed.add(beat.id);
    return stepReadingOrder(group, inside);
  });
  const sizes = known.map(({ group }, i) => {
    const packed = packClaimed(group, claims[i]!);
    return {
      width: group.width,
      height: fittedStepHeight(group, packed.values(), template.stepHeight),
    };
  });

  const out = new Map<string, BoardRect>();
  let stepRects: BoardRect[];
  const circle = template.layout === "circle" ? circleOf(board.groups, instance) : undefined;
  if (circle) {
    // The circle's own step order (unknown steps first) differs from `known` only by the unknown
    // steps, which tidying leaves where they are.
    stepRects = evenRing(circle, sizes);
    if (circle.hub) out.set(circle.hub.id, hubRect(circle.middle, stepRects));
  } else {
    const all = template.steps.map((step) => {
      const at = known.findIndex((s) => s.info.step.id === step.id);
      return at >= 0 ? sizes[at]! : defaultStepSize(template, step);
    });
    const laid = layoutSteps(template, origin, all);
    stepRects = known.map((s) => laid[s.info.index]!);
  }
  known.forEach(({ group }, i) => {
    const rect = stepRects[i]!;
    out.set(group.id, rect);
    for (const [id, r] of packClaimed(rect, claims[i]!)) out.set(id, r);
  });
  return applyRects(board, out);
}
