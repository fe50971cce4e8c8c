/**
 * Placed circle templates as a whole: the ring of steps around the centre group, making the ring
 * bigger or smaller, and spreading the steps evenly again.
 */

import type { BeatGroup } from "../../model/document";
import { type NormalBeatBoard, readStructureRef } from "../../model/boardRecords";
import {
  evenCircleAngles,
  hubRect,
  maxCircleRadius,
  minCircleRadius,
  placeOnCircle,
  type CircleItem,
} from "./layouts";
import {
  rectCenter,
  rectContainsPoint,
  type BoardPoint,
  type BoardRect,
} from "../../model/boardRects";
import { hubStepId, structureStepInfo } from "./structureRefs";
import { findStructure, type StructureTemplate } from "./templates";

/** A placed circle: its steps in template order (unknown steps first) around its middle. */
interface CircleShape {
  template: StructureTemplate;
  hub: BeatGroup | undefined;
  steps: BeatGroup[];
  middle: BoardPoint;
  /** The mean distance of the step centres from the middle. */
  radius: number;
  /** Each step's angle from the middle to its centre, in radians. */
  angles: number[];
}

/** The mean of the points; the origin for none. */
export function meanPoint(points: readonly BoardPoint[]): BoardPoint {
  if (points.length === 0) return { x: 0, y: 0 };
  let x = 0;
  let y = 0;
  for (const p of points) {
    x += p.x;
    y += p.y;
  }
  return { x: x / points.length, y: y / points.length };
}

/** The groups of one placement, in board order. */
export function placementGroups(groups: readonly BeatGroup[], instance: string): BeatGroup[] {
  return groups.filter((g) => readStructureRef(g.structure)?.instance === instance);
}

/** The template a placement was made from, when one of its groups names a known template. */
export function placementTemplate(members: readonly BeatGroup[]): StructureTemplate | undefined {
  for (const g of members) {
    const template = findStructure(readStructureRef(g.structure)?.model ?? "");
    if (template) return template;
  }
  return undefined;
}

/** The placement as a circle, or undefined when it is not a circle or has no steps. */
export function circleOf(groups: readonly BeatGroup[], instance: string): CircleShape | undefined {
  const members = placementGroups(groups, instance);
  const template = placementTemplate(members);
  if (template?.layout !== "circle") return undefined;
  const hub = members.find((g) => readStructureRef(g.structure)?.step === hubStepId);
  const index = (g: BeatGroup) => structureStepInfo(g)?.index ?? -1;
  const steps = members.filter((g) => g !== hub).sort((a, b) => index(a) - index(b));
  if (steps.length === 0) return undefined;
  const centres = steps.map(rectCenter);
  const middle = hub ? rectCenter(hub) : meanPoint(centres);
  const distances = centres.map((c) => Math.hypot(c.x - middle.x, c.y - middle.y));
  const radius = distances.reduce((sum, d) => sum + d, 0) / distances.length;
  const angles = centres.map((c) => Math.atan2(c.y - middle.y, c.x - middle.x));
  return { template, hub, steps, middle, radius, angles };
}

/** The middle and current radius of a placed circle. */
export function ringInfo(
  board: NormalBeatBoard,
  instance: string,
): { middle: BoardPoint; radius: number } | undefined {
  const circle = circleOf(board.groups, instance);
  return circle && { middle: circle.middle, radius: circle.radius };
}

/** What moves together with a group: its whole placement when that is a circle, else itself. */
export function circleGroupsOf(groups: readonly BeatGroup[], group: BeatGroup): BeatGroup[] {
  const instance = readStructureRef(group.structure)?.instance;
  if (instance === undefined || !circleOf(groups, instance)) return [group];
  return placementGroups(groups, instance);
}

/**
 * Each step placed at its new rectangle with the beats whose centre it holds (each beat with the
 * first step holding it), and the hub fitted to the new ring. A map from id to new rectangle.
 */
export function moveCircleSteps(
  board: NormalBeatBoard,
  circle: CircleShape,
  stepRects: readonly BoardRect[],
): Map<string, BoardRect> {
  const out = new Map<string, BoardRect>();
  circle.steps.forEach((step, i) => out.set(step.id, stepRects[i]!));
  for (const beat of board.beats) {
    const centre = rectCenter(beat);
    const i = circle.steps.findIndex((step) => rectContainsPoint(step, centre));
    if (i < 0) continue;
    const from = circle.steps[i]!;
    const to = stepRects[i]!;
    out.set(beat.id, { ...beat, x: beat.x + to.x - from.x, y: beat.y + to.y - from.y });
  }
  if (circle.hub) out.set(circle.hub.id, hubRect(circle.middle, stepRects));
  return out;
}

/** The ring at a new radius, kept between the smallest workable radius and the largest. */
export function ringResize(
  board: NormalBeatBoard,
  instance: string,
  radius: number,
): Map<string, BoardRect> {
  const circle = circleOf(board.groups, instance);
  if (!circle) return new Map();
  const items: CircleItem[] = circle.steps.map((s, i) => ({
    width: s.width,
    height: s.height,
    angle: circle.angles[i]!,
  }));
  const wanted = Number.isFinite(radius) ? radius : circle.radius;
  const r = Math.min(maxCircleRadius, Math.max(minCircleRadius(items), wanted));
  return moveCircleSteps(board, circle, placeOnCircle(circle.middle, r, items));
}

/**
 * The steps of the given sizes spread evenly around the circle's middle, first at the top, at
 * the larger of the current radius and the smallest workable one.
 */
export function evenRing(
  circle: CircleShape,
  sizes: readonly { width: number; height: number }[],
): BoardRect[] {
  const angles = evenCircleAngles(sizes.length);
  const items = sizes.map((s, i) => ({ width: s.width, height: s.height, angle: angles[i]! }));
  const radius = Math.max(circle.radius, minCircleRadius(items));
  return placeOnCircle(circle.middle, radius, items);
}
