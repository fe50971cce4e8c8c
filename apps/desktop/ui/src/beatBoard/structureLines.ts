/**
 * The shape lines of placed structures, as plain geometry: a circle's ring with one arrow between
 * each step and the next, an arc's raised line through its steps with dots, and a column's line
 * down through its step centres. Rows and lanes have none. Positions are board units; angles
 * are degrees, clockwise on the screen since y grows downwards.
 */

import type { BeatGroup } from "../model/document";
import { rectCenter, type BoardPoint, type BoardRect } from "../model/boardRects";
import { circleOf, placementGroups, placementTemplate } from "./model/rings";
import { structureInstanceOf, structureStepInfo } from "./model/structureRefs";

/** An arrowhead at a point, turned by `angle` degrees from pointing right. */
export interface ShapeArrow {
  x: number;
  y: number;
  angle: number;
}

type ShapeLine =
  | {
      kind: "ring";
      instance: string;
      /** The hub, whose ring drag the grip along the ring starts. */
      hub: string;
      centre: BoardPoint;
      radius: number;
      arrows: ShapeArrow[];
    }
  | { kind: "path"; instance: string; points: BoardPoint[]; dots: boolean; arrows: ShapeArrow[] };

/** How far above a step's top an arc's line runs. */
export const arcLift = 26;

const degrees = (radians: number) => (radians * 180) / Math.PI;

/** The direction from `a` to `b`, in degrees. */
function heading(a: BoardPoint, b: BoardPoint): number {
  return degrees(Math.atan2(b.y - a.y, b.x - a.x));
}

function ringLine(
  groups: readonly BeatGroup[],
  instance: string,
  rectOf: (group: BeatGroup) => BoardRect,
): ShapeLine | null {
  const shown = groups.map((g) => ({ ...g, ...rectOf(g) }));
  const circle = circleOf(shown, instance);
  if (!circle?.hub || circle.steps.length < 2) return null;
  const { middle, radius, angles } = circle;
  const arrows = angles.map((angle, i) => {
    let next = angles[(i + 1) % angles.length]!;
    while (next <= angle) next += 2 * Math.PI;
    const half = (angle + next) / 2;
    return {
      x: middle.x + radius * Math.cos(half),
      y: middle.y + radius * Math.sin(half),
      angle: degrees(half) + 90,
    };
  });
  return { kind: "ring", instance, hub: circle.hub.id, centre: middle, radius, arrows };
}

function arcLine(instance: string, steps: readonly BoardRect[]): ShapeLine {
  const points = steps.map((s) => ({ x: s.x + s.width / 2, y: s.y - arcLift }));
  const arrows = points.slice(1).map((b, i) => {
    const a = points[i]!;
    return { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2, angle: heading(a, b) };
  });
  return { kind: "path", instance, points, dots: true, arrows };
}

function columnLine(instance: string, steps: readonly BoardRect[]): ShapeLine {
  const points = steps.map(rectCenter);
  const arrows = steps.slice(1).map((next, i) => {
    const previous = steps[i]!;
    return {
      x: points[i + 1]!.x,
      y: (previous.y + previous.height + next.y) / 2,
      angle: heading(points[i]!, points[i + 1]!),
    };
  });
  return { kind: "path", instance, points, dots: false, arrows };
}

/** The lines of every placement on the board, each group at the rectangle `rectOf` gives. */
export function structureLines(
  groups: readonly BeatGroup[],
  rectOf: (group: BeatGroup) => BoardRect = (group) => group,
): ShapeLine[] {
  const lines: ShapeLine[] = [];
  const seen = new Set<string>();
  for (const group of groups) {
    const instance = structureInstanceOf(group);
    if (!instance || seen.has(instance)) continue;
    seen.add(instance);
    const members = placementGroups(groups, instance);
    const layout = placementTemplate(members)?.layout;
    if (layout === "circle") {
      const ring = ringLine(groups, instance, rectOf);
      if (ring) lines.push(ring);
      continue;
    }
    if (layout !== "arc" && layout !== "column") continue;
    const steps = members
      .map((g) => ({ g, index: structureStepInfo(g)?.index }))
      .filter((s): s is { g: BeatGroup; index: number } => s.index !== undefined)
      .sort((a, b) => a.index - b.index)
      .map((s) => rectOf(s.g));
    if (steps.length < 2) continue;
    lines.push(layout === "arc" ? arcLine(instance, steps) : columnLine(instance, steps));
  }
  return lines;
}
