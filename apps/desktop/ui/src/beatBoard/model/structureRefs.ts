/**
 * The "structure" key of a group placed from a template: which template, which step (or "hub"
 * for a circle's centre) and which placement. Boards come from files and co-writers, so the key
 * is read defensively: anything but an object of three strings makes an ordinary group.
 */

import type { BeatGroup } from "../../model/document";
import { readStructureRef, type StructureRef } from "../../model/boardRecords";
import {
  findStructure,
  type StructureHub,
  type StructureStep,
  type StructureTemplate,
} from "./templates";

/** The step id of a circle's centre group. */
export const hubStepId = "hub";

/** The placement a group belongs to, if it carries a valid reference. */
export function structureInstanceOf(group: BeatGroup): string | undefined {
  return readStructureRef(group.structure)?.instance;
}

interface StructureStepInfo {
  ref: StructureRef;
  template: StructureTemplate;
  step: StructureStep;
  index: number;
}

/** The template step a group stands for, when its template and step are known. */
export function structureStepInfo(group: BeatGroup): StructureStepInfo | undefined {
  const ref = readStructureRef(group.structure);
  if (!ref) return undefined;
  const template = findStructure(ref.model);
  if (!template) return undefined;
  const index = template.steps.findIndex((s) => s.id === ref.step);
  const step = template.steps[index];
  return step ? { ref, template, step, index } : undefined;
}

/** The circle centre a group stands for, when its template is known and has a centre. */
export function structureHubInfo(
  group: BeatGroup,
): { ref: StructureRef; template: StructureTemplate; hub: StructureHub } | undefined {
  const ref = readStructureRef(group.structure);
  if (!ref || ref.step !== hubStepId) return undefined;
  const template = findStructure(ref.model);
  return template?.hub ? { ref, template, hub: template.hub } : undefined;
}

/** True for the centre group of a placed circle template. */
export function isStructureHub(group: BeatGroup): boolean {
  return structureHubInfo(group) !== undefined;
}
