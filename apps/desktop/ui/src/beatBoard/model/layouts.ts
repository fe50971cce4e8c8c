/**
 * Where a template's steps go: the rows, arc, lanes, column and circle layouts, and the circle
 * geometry shared with keeping a placed circle in shape (radius, angles, the centre's square).
 */

import {
  expandRect,
  rectsIntersect,
  type BoardPoint,
  type BoardRect,
} from "../../model/boardRects";
import type { StructureTemplate } from "./templates";

/** The gap between neighbouring steps in every layout. */
const stepGap = 40;
/** The height of one arc lift unit. */
const liftUnit = 90;
const minHubSide = 110;
const maxHubSide = 340;
/** How far a circle's centre square keeps from the nearest step. */
const hubInset = 24;
/** Half the room each circle step keeps around itself. */
const circleStepMargin = 8;
/** The radius search's step and limit. */
const radiusStep = 4;
export const maxCircleRadius = 4000;

interface StepSize {
  width: number;
  height: number;
}

/** A step's size with its angle on a circle, in radians (0 to the right, y downwards). */
export interface CircleItem extends StepSize {
  angle: number;
}

/** The radius that fits n steps of at most W by H around a circle. */
export function circleRadius(n: number, maxWidth: number, maxHeight: number): number {
  const d = Math.hypot(maxWidth, maxHeight);
  const chord = (d + stepGap) / (2 * Math.sin(Math.PI / Math.max(3, n)));
  return Math.round(Math.max(chord, d / 2 + stepGap + 75));
}

/** Angles for `count` steps spread evenly, the first at the top and then clockwise on screen. */
export function evenCircleAngles(count: number): number[] {
  return Array.from({ length: count }, (_, i) => -Math.PI / 2 + (2 * Math.PI * i) / count);
}

/** The rectangles of the items centred on a circle around `middle`, at their angles. */
export function placeOnCircle(
  middle: BoardPoint,
  radius: number,
  items: readonly CircleItem[],
): BoardRect[] {
  return items.map((item) => ({
    x: Math.round(middle.x + radius * Math.cos(item.angle) - item.width / 2),
    y: Math.round(middle.y + radius * Math.sin(item.angle) - item.height / 2),
    width: item.width,
    height: item.height,
  }));
}

/**
 * How much room the middle has before the nearest rectangle, less the hub's inset. With no
 * rectangles the room is that of the largest hub.
 */
export function hubClearance(middle: BoardPoint, rects: readonly BoardRect[]): number {
  if (rects.length === 0) return maxHubSide / 2;
  let clearance = Infinity;
  for (const r of rects) {
    const away = Math.max(
      r.x - middle.x,
      middle.x - (r.x + r.width),
      r.y - middle.y,
      middle.y - (r.y + r.height),
    );
    clearance = Math.min(clearance, away);
  }
  return clearance - hubInset;
}

/** The centre group's square: as large as the clearance allows, within the hub's limits. */
export function hubRect(middle: BoardPoint, rects: readonly BoardRect[]): BoardRect {
  const side = Math.round(
    Math.min(maxHubSide, Math.max(minHubSide, 2 * hubClearance(middle, rects))),
  );
  return {
    x: Math.round(middle.x - side / 2),
    y: Math.round(middle.y - side / 2),
    width: side,
    height: side,
  };
}

function anyOverlap(rects: readonly BoardRect[]): boolean {
  const grown = rects.map((r) => expandRect(r, circleStepMargin));
  for (let i = 0; i < grown.length; i += 1) {
    for (let j = i + 1; j < grown.length; j += 1) {
      if (rectsIntersect(grown[i]!, grown[j]!)) return true;
    }
  }
  return false;
}

/** The smallest radius at which the items clear the smallest hub and keep apart from each other. */
export function minCircleRadius(items: readonly CircleItem[]): number {
  if (items.length === 0) return 0;
  const middle = { x: 0, y: 0 };
  for (let radius = 0; radius < maxCircleRadius; radius += radiusStep) {
    const rects = placeOnCircle(middle, radius, items);
    if (hubClearance(middle, rects) >= minHubSide / 2 && !anyOverlap(rects)) return radius;
  }
  return maxCircleRadius;
}

/** Rows from the smallest row number down, each row's steps left to right in template order. */
function rowsLayout(template: StructureTemplate, origin: BoardPoint, sizes: readonly StepSize[]) {
  const rects: BoardRect[] = new Array<BoardRect>(template.steps.length);
  const rows = [...new Set(template.steps.map((s) => s.row ?? 0))].sort((a, b) => a - b);
  let y = origin.y;
  for (const row of rows) {
    let x = origin.x;
    let tallest = 0;
    template.steps.forEach((s, i) => {
      if ((s.row ?? 0) !== row) return;
      const size = sizes[i]!;
      rects[i] = { x, y, width: size.width, height: size.height };
      x += size.width + stepGap;
      tallest = Math.max(tallest, size.height);
    });
    y += tallest + stepGap;
  }
  return rects;
}

/** The rectangle of each step, in step order, for the given sizes, measured from the origin. */
export function layoutSteps(
  template: StructureTemplate,
  origin: BoardPoint,
  sizes: readonly StepSize[],
): BoardRect[] {
  const steps = template.steps;
  switch (template.layout) {
    case "rows":
      return rowsLayout(template, origin, sizes);
    case "arc": {
      const top = Math.max(0, ...steps.map((s) => s.lift ?? 0));
      let x = origin.x;
      return steps.map((s, i) => {
        const size = sizes[i]!;
        const rect = {
          x,
          y: Math.round(origin.y + (top - (s.lift ?? 0)) * liftUnit),
          width: size.width,
          height: size.height,
        };
        x += size.width + stepGap;
        return rect;
      });
    }
    case "circle": {
      const w = Math.max(0, ...sizes.map((s) => s.width));
      const h = Math.max(0, ...sizes.map((s) => s.height));
      const radius = circleRadius(steps.length, w, h);
      const middle = { x: origin.x + radius + w / 2, y: origin.y + radius + h / 2 };
      const angles = evenCircleAngles(steps.length);
      return placeOnCircle(
        middle,
        radius,
        sizes.map((size, i) => ({ width: size.width, height: size.height, angle: angles[i]! })),
      );
    }
    default: {
      let y = origin.y;
      return sizes.map((size) => {
        const rect = { x: origin.x, y, width: size.width, height: size.height };
        y += size.height + stepGap;
        return rect;
      });
    }
  }
}
