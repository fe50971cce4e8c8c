/**
 * Keeping placed structures in shape after every board change: beats dropped into a step are
 * stacked into its grid, steps grow (and fitted steps shrink) with their beats, steps below a
 * grown step move down, and circles stay on their ring. Runs over the previous and the next
 * board and returns the next board itself when nothing needs correcting.
 */

import type { Beat, BeatGroup } from "../../model/document";
import {
  type NormalBeatBoard,
  readStructureRef,
  type StructureRef,
} from "../../model/boardRecords";
import { hubRect, minCircleRadius, placeOnCircle, type CircleItem } from "./layouts";
import {
  boundingRect,
  rectCenter,
  rectContainsPoint,
  rectOf,
  sameRect,
  type BoardRect,
} from "../../model/boardRects";
import { meanPoint, placementTemplate } from "./rings";
import { fittedStepHeight, packClaimed } from "./stepGrid";
import { isStructureHub } from "./structureRefs";
import { findStructure } from "./templates";

/** A structure group while its rectangle is being corrected. */
interface Step {
  group: BeatGroup;
  ref: StructureRef;
  hub: boolean;
  previous: BeatGroup | undefined;
  rect: BoardRect;
}

/** True when the beat's centre lies in the group, edges included; allocates nothing. */
function centreIn(group: BoardRect, beat: BoardRect): boolean {
  const cx = beat.x + beat.width / 2;
  const cy = beat.y + beat.height / 2;
  return (
    cx >= group.x && cx <= group.x + group.width && cy >= group.y && cy <= group.y + group.height
  );
}

function bottom(r: BoardRect): number {
  return r.y + r.height;
}

/** Whether the step's beats must be stacked into its grid again. */
function needsPacking(
  step: Step,
  previous: BeatGroup,
  claims: readonly Beat[],
  before: readonly Beat[],
  previousBeats: ReadonlyMap<string, Beat>,
): boolean {
  const group = step.group;
  if (group.width !== previous.width) return true;
  const claimed = new Set(claims.map((b) => b.id));
  if (before.some((b) => !claimed.has(b.id))) return true;
  return claims.some((beat) => {
    const was = previousBeats.get(beat.id);
    return (
      !was ||
      !centreIn(previous, was) ||
      beat.x - group.x !== was.x - previous.x ||
      beat.y - group.y !== was.y - previous.y ||
      beat.width !== was.width ||
      beat.height !== was.height
    );
  });
}

/** Steps of a non-circle placement moved down below the steps above them that grew. */
function pushDownSteps(steps: Step[]): void {
  const sorted = [...steps].sort((a, b) => a.rect.y - b.rect.y || a.rect.x - b.rect.x);
  for (let pass = 0; pass < sorted.length; pass += 1) {
    let changed = false;
    for (const a of sorted) {
      const n = a.rect;
      const p = a.previous ?? a.group;
      let y = n.y;
      for (const b of sorted) {
        if (b === a || !b.previous) continue;
        const nb = b.rect;
        const pb = b.previous;
        if (Math.abs(a.group.y - b.group.y) <= 1 && Math.abs(p.y - pb.y) <= 1) {
          y = Math.max(y, nb.y);
        } else if (
          bottom(pb) <= p.y + 1 &&
          bottom(nb) > bottom(pb) &&
          nb.x < n.x + n.width &&
          n.x < nb.x + nb.width
        ) {
          y = Math.max(y, bottom(nb) + Math.max(0, Math.min(40, p.y - bottom(pb))));
        }
      }
      if (y > n.y) {
        a.rect = { ...n, y };
        changed = true;
      }
    }
    if (!changed) break;
  }
}

/** A circle whose steps changed size is laid out again around its middle. */
function relayoutCircle(members: Step[]): void {
  const steps = members.filter((s) => !s.hub);
  const existed = steps.filter((s) => s.previous);
  const resized = existed.filter(
    (s) => s.rect.width !== s.previous!.width || s.rect.height !== s.previous!.height,
  );
  if (resized.length === 0) return;
  const hub = members.find((s) => s.hub);
  const reference = hub?.previous
    ? rectCenter(hub.previous)
    : meanPoint(existed.map((s) => rectCenter(s.previous!)));
  const middle = hub ? rectCenter(hub.rect) : reference;
  const items: CircleItem[] = [];
  let total = 0;
  for (const s of steps) {
    const c = s.previous ? rectCenter(s.previous) : rectCenter(s.rect);
    const from = s.previous ? reference : middle;
    total += Math.hypot(c.x - from.x, c.y - from.y);
    items.push({
      width: s.rect.width,
      height: s.rect.height,
      angle: Math.atan2(c.y - from.y, c.x - from.x),
    });
  }
  const mean = total / steps.length;
  const radius = Math.max(mean, minCircleRadius(items));
  const placed = placeOnCircle(middle, radius, items);
  const everyStep = radius > mean + 1;
  steps.forEach((s, i) => {
    if (everyStep || resized.includes(s)) s.rect = placed[i]!;
  });
  if (hub) {
    const fitted = hubRect(
      middle,
      steps.map((s) => s.rect),
    );
    if (fitted.width !== hub.rect.width) hub.rect = fitted;
  }
}

/** The next board with its structure steps, and the beats in them, put back in shape. */
export function reflowStructures(
  previous: NormalBeatBoard,
  next: NormalBeatBoard,
): NormalBeatBoard {
  const steps: Step[] = [];
  const previousGroups = new Map(previous.groups.map((g) => [g.id, g]));
  for (const group of next.groups) {
    const ref = readStructureRef(group.structure);
    if (!ref) continue;
    steps.push({
      group,
      ref,
      hub: isStructureHub(group),
      previous: previousGroups.get(group.id),
      rect: rectOf(group),
    });
  }
  if (steps.length === 0) return next;

  // Only beats whose centre lies in the box around every structure group, before and after the
  // change, can belong to a step; the rest of a large board is passed over once.
  const area = boundingRect(
    steps.flatMap((s) => (s.previous ? [s.group, s.previous] : [s.group])),
  )!;
  const nextNear = next.beats.filter((b) => centreIn(area, b));
  const previousNear = previous.beats.filter((b) => centreIn(area, b));
  const previousBeats = new Map(previous.beats.map((b) => [b.id, b]));
  const previousSteps = previous.groups.filter(
    (g) => readStructureRef(g.structure) && !isStructureHub(g),
  );
  const home = new Map<string, string>();
  for (const beat of nextNear) {
    const was = previousBeats.get(beat.id);
    if (!was || was.x !== beat.x || was.y !== beat.y) continue;
    const step = previousSteps.find((g) => centreIn(g, was));
    if (step) home.set(beat.id, step.id);
  }

  const claimed = new Set<string>();
  const packed = new Map<string, { rect: BoardRect; step: Step }>();
  for (const step of steps) {
    if (step.hub) continue;
    const group = step.group;
    const claims = nextNear.filter((beat) => {
      if (claimed.has(beat.id) || !centreIn(group, beat)) return false;
      const at = home.get(beat.id);
      return at === undefined || at === group.id;
    });
    for (const beat of claims) claimed.add(beat.id);
    const was = step.previous;
    const template = findStructure(step.ref.model);
    const before = was ? previousNear.filter((b) => centreIn(was, b)) : [];
    if (
      was &&
      template &&
      template.layout !== "lanes" &&
      needsPacking(step, was, claims, before, previousBeats)
    ) {
      const rects = packClaimed(group, claims);
      for (const [id, rect] of rects) packed.set(id, { rect, step });
      const min = template.stepHeight;
      const fitted =
        group.height === was.height && was.height <= fittedStepHeight(was, before, min) + 1;
      const needed = fittedStepHeight(group, rects.values(), fitted ? min : 0);
      step.rect.height = fitted ? needed : Math.max(group.height, needed);
    } else {
      step.rect.height = Math.max(group.height, fittedStepHeight(group, claims, 0));
    }
  }

  const placements = new Map<string, Step[]>();
  for (const step of steps) {
    const list = placements.get(step.ref.instance);
    if (list) list.push(step);
    else placements.set(step.ref.instance, [step]);
  }
  for (const members of placements.values()) {
    if (placementTemplate(members.map((s) => s.group))?.layout === "circle")
      relayoutCircle(members);
    else if (members.length >= 2) pushDownSteps(members);
  }

  const changedSteps = steps.filter((s) => !sameRect(s.rect, s.group));
  const movedBeats = next.beats.some((beat) => {
    const rect = packed.get(beat.id)?.rect;
    return rect && (beat.x !== rect.x || beat.y !== rect.y || beat.width !== rect.width);
  });
  if (changedSteps.length === 0 && !movedBeats) return next;

  const delta = (s: Step) => ({ dx: s.rect.x - s.group.x, dy: s.rect.y - s.group.y });
  const stepOf = new Map(steps.map((s) => [s.group.id, s]));
  const grown = steps.filter((s) => !s.hub && s.previous && s.rect.height > s.previous.height);
  const candidates = [
    ...grown.map((s) => s.group),
    ...steps.filter((s) => !s.hub && !grown.includes(s)).map((s) => s.group),
    ...next.groups.filter((g) => !stepOf.has(g.id)),
  ];
  const anyStepMoved = changedSteps.some((s) => s.rect.x !== s.group.x || s.rect.y !== s.group.y);

  const beats = next.beats.map((beat) => {
    const pack = packed.get(beat.id);
    if (pack) {
      const { dx, dy } = delta(pack.step);
      const x = pack.rect.x + dx;
      const y = pack.rect.y + dy;
      const width = pack.rect.width;
      return x === beat.x && y === beat.y && width === beat.width ? beat : { ...beat, x, y, width };
    }
    if (!anyStepMoved || !centreIn(area, beat)) return beat;
    const was = previousBeats.get(beat.id);
    const centre = rectCenter(beat);
    let holder: BeatGroup | undefined;
    if (was && was.x === beat.x && was.y === beat.y) {
      holder = candidates.find((g) => {
        const before = previousGroups.get(g.id);
        return before && rectContainsPoint(before, centre) && rectContainsPoint(g, centre);
      });
    }
    holder ??= candidates.find((g) => rectContainsPoint(g, centre));
    const step = holder && stepOf.get(holder.id);
    if (!step) return beat;
    const { dx, dy } = delta(step);
    return dx === 0 && dy === 0 ? beat : { ...beat, x: beat.x + dx, y: beat.y + dy };
  });
  const groups = next.groups.map((g) => {
    const step = stepOf.get(g.id);
    return step && !sameRect(step.rect, g) ? { ...g, ...step.rect } : g;
  });
  return { ...next, beats, groups };
}
