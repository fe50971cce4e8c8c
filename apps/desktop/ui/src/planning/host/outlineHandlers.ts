/**
 * The outline's handlers: items over the script's pages, in layers, added, placed, renamed and
 * deleted through editor commands, so the script's undo history covers them. On the board an
 * applied command also joins the board's Undo order; renaming an item linked to a beat renames
 * the beat, a change of the board's own history.
 */

import type { Command } from "prosemirror-state";
import type { OutlineItem, PageGoal } from "../../model/document";
import { normalizeBeatBoard, withBoard, type NormalBeatBoard } from "../../model/boardRecords";
import {
  addOutlineLayer,
  insertOutlineItem,
  moveOutlineItemToCaret,
  moveOutlineLayer,
  removeOutlineItem,
  removeOutlineLayer,
  renameOutlineLayer,
  updateOutlineItem,
  updateOutlineItemOfBeat,
  type InsertOutlineItemOptions,
  type OutlineItemChanges,
} from "../../editor/outline/outlineCommands";
import type { OutlineLanesProps } from "../outline/OutlineLanes";
import { formatPageSpan, roundToEighths } from "../../model/pageSpans";
import { outlineLayerNames } from "../outline/outlinePlacement";
import { endSentence } from "../../model/sentences";
import { runCommand, type PlanningHost } from "./planningHost";

/** A beat's outline change asked by the board. */
export type BeatOutlineChange = "add" | "remove" | { goal?: PageGoal; level?: number };

/** The span an outline drag or drop covers, in elements. */
interface PageRange {
  start: number;
  end: number | null;
  startId: string;
  endId: string | null;
  planned: boolean;
  beyond: boolean;
}

const sixteenth = 1 / 16;

/** The outline handlers over `host`. */
export function createOutlineHandlers(host: PlanningHost) {
  const project = () => host.document().project;
  const layers = () => outlineLayerNames(project().outline_layers, project().outline ?? []);
  const layerName = (level: number) => layers()[level - 1] ?? "the outline";
  const items = (): OutlineItem[] => project().outline ?? [];
  const board = (): NormalBeatBoard => normalizeBeatBoard(project().beat_board);

  /** Runs an outline command; on the board an applied one joins the board's Undo order. */
  const runOutlineCommand = (command: Command): boolean => {
    const applied = runCommand(host, command);
    if (applied && host.view() === "beatBoard") host.history.recordOther();
    return applied;
  };

  const pageRange = (from: number, to: number): PageRange | null => {
    const map = host.outlineMap();
    const elements = project().elements;
    if (!map || elements.length === 0) return null;
    const start = map.startNear(from);
    const end = to >= map.endPage - sixteenth ? null : Math.max(start, map.endNear(to));
    return {
      start,
      end,
      startId: elements[start]!.id,
      endId: end === null ? null : elements[end]!.id,
      planned: from >= map.endPage - sixteenth,
      beyond: to > map.endPage + sixteenth,
    };
  };

  const defaultSpan = (): number => {
    const map = host.outlineMap();
    const length = map ? map.endPage - 1 : 0;
    return Math.min(10, Math.max(1, roundToEighths(length / 10)));
  };

  const newId = () => crypto.randomUUID();

  /** Renames a beat on the board, recorded in the board's history like every board change. */
  const renameBeat = (beatId: string, title: string) => {
    const old = project().beat_board;
    const current = normalizeBeatBoard(old);
    host.history.record(old, null);
    const beats = current.beats.map((beat) => (beat.id === beatId ? { ...beat, title } : beat));
    host.updateDocument((document) => withBoard(document, { ...current, beats }));
  };

  const placeOutlineItem = (id: string, place: { level: number; from: number; to: number }) => {
    const item = items().find((candidate) => candidate.id === id);
    const range = pageRange(place.from, place.to);
    if (!item || !range) return;
    const changes: OutlineItemChanges = {
      level: place.level,
      element_id: range.startId,
      end_element_id: range.endId ?? "",
    };
    const withGoal =
      item.goal !== undefined || item.beat_id !== undefined || range.planned || range.beyond;
    if (withGoal) changes.goal = { from: place.from, to: place.to };
    if (runOutlineCommand(updateOutlineItem(id, changes)) && withGoal) {
      const span = { from: roundToEighths(place.from), to: roundToEighths(place.to) };
      host.status(endSentence(`Page goal: ${formatPageSpan(span)}`));
    }
  };

  const insertItem = (level: number, options: InsertOutlineItemOptions): string | null => {
    const id = newId();
    return runOutlineCommand(insertOutlineItem(id, level, options)) ? id : null;
  };

  const outlineDropTarget = (x: number, y: number) => {
    const lane = host.laneAtPoint(x, y);
    if (!lane) return null;
    const from = Math.max(1, roundToEighths(lane.page));
    return { level: lane.level, from, to: from + defaultSpan() };
  };

  return {
    placeOutlineItem,

    addOutlineItemAtCaret(level: number): string | null {
      const id = insertItem(level, {});
      if (id) {
        host.openNavigatorAt(id);
        host.status(
          `Added an item to ${layerName(level)} at the cursor's line. Outline items are never printed.`,
        );
      }
      return id;
    },

    addOutlineItemAtPage(level: number, page: number): string | null {
      const range = pageRange(page, page);
      if (!range) return null;
      const p = Math.max(1, roundToEighths(page));
      const options: InsertOutlineItemOptions = { at: range.start };
      if (range.planned) options.goal = { from: p, to: p + 1 };
      const id = insertItem(level, options);
      if (id) {
        host.status(
          `Added an item to ${layerName(level)}. Name it, then drag it or its ends to set its pages.`,
        );
      }
      return id;
    },

    renameOutlineItem(item: OutlineItem, title: string) {
      const beatId = item.beat_id;
      if (beatId && board().beats.some((beat) => beat.id === beatId)) renameBeat(beatId, title);
      else runOutlineCommand(updateOutlineItem(item.id, { title }));
    },

    onColorItem: (id: string, color: string | null) =>
      runOutlineCommand(updateOutlineItem(id, { color: color ?? "" })),
    onRemoveGoal: (id: string) => runOutlineCommand(updateOutlineItem(id, { goal: null })),
    onUnlinkBeat(id: string) {
      const item = items().find((candidate) => candidate.id === id);
      if (!item) return false;
      const changes: OutlineItemChanges = { beat_id: "" };
      if (item.title === "" && item.beat_id) {
        changes.title = board().beats.find((beat) => beat.id === item.beat_id)?.title ?? "";
      }
      return runOutlineCommand(updateOutlineItem(id, changes));
    },
    onDeleteItem(id: string) {
      if (runOutlineCommand(removeOutlineItem(id))) {
        host.status("Deleted the outline item. The script is unchanged (Undo brings it back).");
      }
    },
    onAddLayer: () => runOutlineCommand(addOutlineLayer()),
    onRenameLayer: (level: number, name: string) =>
      runOutlineCommand(renameOutlineLayer(level, name)),
    onMoveLayer: (level: number, direction: -1 | 1) =>
      runOutlineCommand(moveOutlineLayer(level, direction)),
    onDeleteLayer(level: number) {
      const name = layers()[level - 1] ?? "";
      if (runOutlineCommand(removeOutlineLayer(level))) {
        host.status(`${endSentence(`Deleted the layer ${name}`)} Undo brings it back.`);
      }
    },
    onShowBeat: (beatId: string) => host.showBeats([beatId]),
    onJumpElement: (index: number) => host.jumpToElement(index),
    onStartHere(id: string) {
      if (runOutlineCommand(moveOutlineItemToCaret(id))) {
        host.status("The outline item now starts at the cursor's line.");
      }
    },
    onUpdateItem: (id: string, changes: OutlineItemChanges) =>
      runOutlineCommand(updateOutlineItem(id, changes)),

    onOutlineHover(beatId: string | null, x: number, y: number) {
      const target = beatId ? outlineDropTarget(x, y) : null;
      if (!beatId || !target) return host.setDropPreview(null);
      const title = board().beats.find((beat) => beat.id === beatId)?.title ?? "";
      host.setDropPreview({ ...target, title });
    },
    onDropOnOutline(beatId: string, x: number, y: number): boolean {
      host.setDropPreview(null);
      const target = outlineDropTarget(x, y);
      const range = target ? pageRange(target.from, target.to) : null;
      if (!target || !range) return false;
      const options: InsertOutlineItemOptions = {
        at: range.start,
        goal: { from: target.from, to: target.to },
        beat_id: beatId,
      };
      if (range.end !== null) options.endAt = range.end;
      if (!insertItem(target.level, options)) return false;
      host.status(
        `${endSentence(`Put the beat on ${layerName(target.level)}: ${formatPageSpan(target)}`)} Drag its ends to change its page goal.`,
      );
      return true;
    },

    onBeatOutlineChange(beatId: string, change: BeatOutlineChange) {
      const item = items().find((candidate) => candidate.beat_id === beatId);
      if (change === "remove") {
        if (item && runOutlineCommand(removeOutlineItem(item.id))) {
          host.status("Took the beat off the outline. It is still on the board.");
        }
        return;
      }
      if (change === "add") {
        if (item) return;
        const ends = items()
          .filter((candidate) => candidate.beat_id && candidate.goal)
          .map((candidate) => candidate.goal!.to);
        const from = roundToEighths(Math.max(1, ...ends));
        const goal = { from, to: from + defaultSpan() };
        const range = pageRange(goal.from, goal.to);
        const options: InsertOutlineItemOptions = { goal, beat_id: beatId };
        if (range) {
          options.at = range.start;
          if (range.end !== null) options.endAt = range.end;
        }
        if (insertItem(1, options)) {
          host.status(endSentence(`Put the beat on the outline: ${formatPageSpan(goal)}`));
        }
        return;
      }
      if (!item) return;
      if (change.goal) {
        placeOutlineItem(item.id, {
          level: change.level ?? item.level,
          from: change.goal.from,
          to: change.goal.to,
        });
      } else if (change.level !== undefined) {
        runOutlineCommand(updateOutlineItemOfBeat(beatId, { level: change.level }));
      }
    },
  };
}

/** The outline handlers. */
type OutlineHandlers = ReturnType<typeof createOutlineHandlers>;

/** The outline editor's editing callbacks: the same under the script and under the board. */
export function outlineLaneEdits(
  handlers: OutlineHandlers,
): Pick<
  OutlineLanesProps,
  | "onAddItem"
  | "onPlaceItem"
  | "onRenameItem"
  | "onColorItem"
  | "onRemoveGoal"
  | "onUnlinkBeat"
  | "onDeleteItem"
  | "onAddLayer"
  | "onRenameLayer"
  | "onMoveLayer"
  | "onDeleteLayer"
> {
  return {
    onAddItem: handlers.addOutlineItemAtPage,
    onPlaceItem: handlers.placeOutlineItem,
    onRenameItem: handlers.renameOutlineItem,
    onColorItem: handlers.onColorItem,
    onRemoveGoal: handlers.onRemoveGoal,
    onUnlinkBeat: handlers.onUnlinkBeat,
    onDeleteItem: handlers.onDeleteItem,
    onAddLayer: handlers.onAddLayer,
    onRenameLayer: handlers.onRenameLayer,
    onMoveLayer: handlers.onMoveLayer,
    onDeleteLayer: handlers.onDeleteLayer,
  };
}
