/**
 * Deleting with structures in mind: a circle's centre takes its whole placement along, every
 * structure step takes the beats inside it, and a circle that lost steps closes its ring again.
 */

import { applyRects, type NormalBeatBoard, readStructureRef } from "../../model/boardRecords";
import { removeItems } from "../../model/beats";
import { beatsInGroup } from "./groups";
import { circleOf, evenRing, moveCircleSteps } from "./rings";
import { structureHubInfo } from "./structureRefs";

interface DeleteResult {
  board: NormalBeatBoard;
  /** The names of the templates whose whole placements went. */
  structures: string[];
  /** How many beats went along that were not among the ids asked for. */
  beats: number;
}

/** The board without the ids, the placements of deleted hubs and the beats of deleted steps. */
export function deleteWithStructures(
  board: NormalBeatBoard,
  ids: ReadonlySet<string> | readonly string[],
): DeleteResult {
  const asked = new Set(ids);
  const gone = new Set(asked);
  const structures: string[] = [];
  for (const group of board.groups) {
    if (!asked.has(group.id)) continue;
    const hub = structureHubInfo(group);
    if (!hub) continue;
    structures.push(hub.template.name);
    for (const g of board.groups) {
      if (readStructureRef(g.structure)?.instance === hub.ref.instance) gone.add(g.id);
    }
  }
  const touched = new Set<string>();
  for (const group of board.groups) {
    const ref = gone.has(group.id) ? readStructureRef(group.structure) : undefined;
    if (!ref) continue;
    touched.add(ref.instance);
    for (const beat of beatsInGroup(group, board.beats)) gone.add(beat.id);
  }
  const beats = board.beats.filter((b) => gone.has(b.id) && !asked.has(b.id)).length;

  let next = removeItems(board, gone);
  for (const instance of touched) {
    const circle = circleOf(next.groups, instance);
    const before = circleOf(board.groups, instance);
    if (!circle || !before || circle.steps.length === before.steps.length) continue;
    next = applyRects(next, moveCircleSteps(next, circle, evenRing(circle, circle.steps)));
  }
  return { board: next, structures, beats };
}

function withBeats(n: number): string {
  if (n === 0) return "";
  return n === 1 ? " with its beat" : ` with its ${n} beats`;
}

/** The status line after a delete that took structures or beats along; undefined otherwise. */
export function deleteStructuresMessage(result: DeleteResult): string | undefined {
  const { structures, beats } = result;
  if (structures.length > 0) {
    const what =
      structures.length === 1 ? `the ${structures[0]}` : `${structures.length} structures`;
    return `Removed ${what}${withBeats(beats)}. Undo brings it back.`;
  }
  if (beats > 0) return `Removed the step${withBeats(beats)}. Undo brings them back.`;
  return undefined;
}
