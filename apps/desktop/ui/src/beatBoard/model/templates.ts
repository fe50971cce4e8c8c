/**
 * Story-structure templates: ready-made shapes a writer lays onto the board, one group per step.
 * The templates themselves are data, in filmTemplates.ts and shapeTemplates.ts.
 */

import { filmTemplates } from "./filmTemplates";
import { shapeTemplates } from "./shapeTemplates";

export const structureCategories = ["Film", "Story cycles", "Television", "Other shapes"] as const;

type StructureCategory = (typeof structureCategories)[number];

type StructureLayout = "rows" | "arc" | "circle" | "lanes" | "column";

/** One step of a template; its group takes the name, and the colour when there is one. */
export interface StructureStep {
  id: string;
  name: string;
  /** What belongs in the step. */
  about: string;
  /** One question to the writer. */
  ask: string;
  /** Where the step falls: a page, a span or an act. */
  when?: string;
  /** The step's width where it differs from the template's. */
  width?: number;
  /** The row of a rows layout, from 0. */
  row?: number;
  /** The height above the baseline of an arc layout, in lift units. */
  lift?: number;
  color?: string;
}

/** The centre of a circle template: the prompt shown while it is empty, and what goes in it. */
export interface StructureHub {
  placeholder: string;
  about: string;
}

export interface StructureTemplate {
  id: string;
  name: string;
  credit?: string;
  category: StructureCategory;
  summary: string;
  layout: StructureLayout;
  kind: "act" | "sequence" | "storyline" | "custom";
  stepWidth: number;
  stepHeight: number;
  hub?: StructureHub;
  steps: readonly StructureStep[];
}

/** The twelve templates, in the order the dialog lists them. */
export const structureTemplates: readonly StructureTemplate[] = [
  ...filmTemplates.filter((t) => t.category === "Film"),
  ...shapeTemplates.filter((t) => t.category === "Story cycles"),
  ...filmTemplates.filter((t) => t.category === "Television"),
  ...shapeTemplates.filter((t) => t.category === "Other shapes"),
];

const byId = new Map(structureTemplates.map((t) => [t.id, t]));

/** The template with that id, if there is one. */
export function findStructure(id: string): StructureTemplate | undefined {
  return byId.get(id);
}

/** A step's default size: its own width or the template's, and the template's height. */
export function defaultStepSize(
  template: StructureTemplate,
  step: StructureStep,
): { width: number; height: number } {
  return { width: step.width ?? template.stepWidth, height: template.stepHeight };
}
