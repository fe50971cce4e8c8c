/**
 * The texts the board derives from beats, scenes and the outline: scene names, the scene and
 * page-goal chips of a card, and the whitespace rule of typed titles.
 */

import type { Beat } from "../model/document";
import { formatPageLength, formatPageSpan, type PageSpan } from "../model/pageSpans";
import { endSentence } from "../model/sentences";

/** A scene of the script as the board lists it; `position` counts from 1. */
export interface BoardScene {
  id: string;
  label: string;
  number?: string;
  position: number;
}

/** Where a beat sits on the outline under the board. */
export interface BeatOutlinePlace {
  layer: string;
  level: number;
  goal?: PageSpan;
  written?: PageSpan;
}

/** What a beat on the outline may ask of the host. */
export type BeatOutlineChange = "add" | "remove" | { level: number } | { goal: PageSpan };

export const untitledBeat = "Untitled beat";

/** "{number}. {label}", the position standing in for a missing number. */
export function sceneName(scene: BoardScene): string {
  return `${scene.number ?? scene.position}. ${scene.label}`;
}

/** Every run of whitespace turned into one space, then trimmed. */
export function collapseSpaces(text: string): string {
  return text.replace(/\s+/g, " ").trim();
}

export interface SceneChip {
  label: string;
  title: string;
  missing: boolean;
}

/** The chip of a beat linked to scenes, or nothing for a beat without links. */
export function sceneChip(
  beat: Beat,
  scenesById: ReadonlyMap<string, BoardScene>,
): SceneChip | undefined {
  const ids = beat.scene_ids ?? [];
  if (ids.length === 0) return undefined;
  const found = ids.flatMap((id) => {
    const scene = scenesById.get(id);
    return scene ? [scene] : [];
  });
  if (found.length === 0) {
    return {
      label: "Scene missing",
      title: "The linked scene is no longer in the script.",
      missing: true,
    };
  }
  const first = found[0]!;
  return {
    label: ids.length > 1 ? `${ids.length} scenes` : `Sc. ${first.number ?? first.position}`,
    title: `${endSentence(`Linked to ${found.map(sceneName).join(", ")}`)} Click to open it in the script.`,
    missing: false,
  };
}

export interface PageGoalChip {
  label: string;
  title: string;
  over: boolean;
}

/** The chip of a beat on the outline. */
export function pageGoalChip(place: BeatOutlinePlace): PageGoalChip {
  const { goal, written, layer } = place;
  if (!goal) return { label: layer, title: `On the outline in ${layer}`, over: false };
  const span = formatPageSpan(goal);
  const writtenLength = written ? written.to - written.from : 0;
  const over = !!written && writtenLength > goal.to - goal.from + 0.125;
  let title = `Page goal in ${layer}: ${span}`;
  if (!written) title += " (not written yet)";
  else if (over) title = `${endSentence(title)} The written scenes run longer`;
  return { label: span, title, over };
}

/** "{planned} planned · {written} written" under a goal, and whether it runs over. */
export function goalLengthText(
  goal: PageSpan,
  written: PageSpan | undefined,
): {
  text: string;
  over: boolean;
} {
  const planned = goal.to - goal.from;
  if (!written)
    return { text: `${formatPageLength(planned)} planned · not written yet`, over: false };
  const length = written.to - written.from;
  const over = length > planned + 0.125;
  const text = `${formatPageLength(planned)} planned · ${formatPageLength(length)} written`;
  return { text: over ? `${text}, longer than planned` : text, over };
}
