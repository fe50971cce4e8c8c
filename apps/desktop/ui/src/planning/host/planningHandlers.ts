/**
 * The frame's handlers for the planning views: the outline (items over the script's pages, in
 * layers), the Beat Board, the index cards, the scenes panel and the notes panel. Outline items,
 * scenes and notes change through editor commands, so the script's undo history covers them; the
 * board changes through `updateDocument` and the frame's own board history. Every handler reads
 * the document and the outline page map through the host's getters, never from a render.
 */

import type { Command } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import type { BeatBoard, BrevaneDocument, OutlineItem, PageGoal } from "../../model/document";
import { collectScenes } from "../../model/sceneNumbers";
import {
  compactBeatBoard,
  normalizeBeatBoard,
  type NormalBeatBoard,
} from "../../model/boardRecords";
import { beatsByScene } from "../../model/beats";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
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
import {
  deleteSceneCommand,
  insertSceneCommand,
  moveSceneCommand,
  updateSceneHeadings,
  type SceneChanges,
} from "../../editor/scenes/sceneCommands";
import {
  deleteNoteCommand,
  focusNote,
  selectNoteCommand,
  updateNoteCommand,
  type NoteChanges,
} from "../../editor/notes/notesPlugin";
import type { OutlineLanesProps } from "../outline/OutlineLanes";
import type { OutlinePageMap } from "../outline/outlinePageMap";
import { formatPageSpan, roundToEighths } from "../../model/pageSpans";
import { outlineLayerNames } from "../outline/outlinePlacement";
import { endSentence } from "../../model/sentences";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

/** The stored board: compacted, or absent. */
export type StoredBoard = BeatBoard | undefined;

/** The part of the frame's board history the handlers use. */
export interface BoardHistory {
  /** Records the board before a change; changes with the same key within 1500 ms merge. */
  record(board: StoredBoard, key?: string | null): void;
  /** Marks an editor step taken on the board, so the board's Undo takes it back in order. */
  recordOther(): void;
  /** Drops the editor-step markers. */
  forgetOther(): void;
}

/** What the handlers read and drive. */
export interface PlanningHost {
  editor(): ScriptEditorHandle | null;
  /** The document as it is now. */
  document(): BrevaneDocument;
  updateDocument(change: (document: BrevaneDocument) => BrevaneDocument): void;
  /** The newest outline page map, or null while no outline view is shown. */
  outlineMap(): OutlinePageMap | null;
  history: BoardHistory;
  /** The workspace view ("script", "beatBoard", …). */
  view(): string;
  status(message: string): void;
  /** Shows the Beat Board with these beats in view. */
  showBeats(ids: readonly string[]): void;
  /** Opens the Navigator's Outline tab with the item in view. */
  openNavigatorAt(itemId: string): void;
  /** Shows the script with the caret on element `index`. */
  jumpToElement(index: number): void;
  /** Shows the script with element `id` revealed. */
  revealElement(id: string): void;
  /** The lane and page under a screen point of the board's outline editor. */
  laneAtPoint(x: number, y: number): { level: number; page: number } | null;
  setDropPreview(preview: { level: number; from: number; to: number; title: string } | null): void;
}

/** A beat's outline change asked by the board. */
export type BeatOutlineChange = "add" | "remove" | { goal?: PageGoal; level?: number };

/** Where the Send dialog puts a beat's new scene. */
export interface SendChoice {
  before: number;
  heading: string;
  action?: string;
  goToScene: boolean;
}

/** The span an outline drag or drop covers, in elements. */
export interface PageRange {
  start: number;
  end: number | null;
  startId: string;
  endId: string | null;
  planned: boolean;
  beyond: boolean;
}

const sixteenth = 1 / 16;

/**
 * Scrolls the script so that the selection's element stands in the middle of the view. The
 * editor scrolls to its selection only while it has the focus, and a note card keeps it.
 */
function scrollToSelectedText(view: EditorView): void {
  const { node } = view.domAtPos(view.state.selection.from);
  const element = node instanceof Element ? node : node.parentElement;
  element?.closest(".screenplay-element")?.scrollIntoView({ block: "center" });
}

/** The handlers over `host`. */
export function createPlanningHandlers(host: PlanningHost) {
  const project = () => host.document().project;
  const layers = () => outlineLayerNames(project().outline_layers, project().outline ?? []);
  const layerName = (level: number) => layers()[level - 1] ?? "the outline";
  const items = (): OutlineItem[] => project().outline ?? [];
  const board = (): NormalBeatBoard => normalizeBeatBoard(project().beat_board);
  const newId = () => crypto.randomUUID();

  const run = (command: Command): boolean => {
    const view = host.editor()?.view();
    return view ? command(view.state, view.dispatch, view) : false;
  };

  /** Runs an outline command; on the board an applied one joins the board's Undo order. */
  const runOutlineCommand = (command: Command): boolean => {
    const applied = run(command);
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

  const changeBoard = (change: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => {
    const old = project().beat_board;
    const before = normalizeBeatBoard(old);
    const next = change(before);
    if (next === before) return;
    host.history.record(old, key ?? null);
    const stored = compactBeatBoard(next);
    host.updateDocument((document) => {
      const { beat_board: _old, ...rest } = document.project;
      return {
        ...document,
        project: stored === undefined ? rest : { ...rest, beat_board: stored },
      };
    });
  };

  const renameBeat = (beatId: string, title: string) =>
    changeBoard((current) => ({
      ...current,
      beats: current.beats.map((beat) => (beat.id === beatId ? { ...beat, title } : beat)),
    }));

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
    runOutlineCommand,
    pageRange,
    defaultSpan,
    changeBoard,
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

    outlineDropTarget,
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

    showBeatsOfScene(sceneId: string) {
      const beats = beatsByScene(board()).get(sceneId) ?? [];
      host.showBeats(beats.map((beat) => beat.id));
    },

    suggestedSceneFor(beatId: string): number {
      const current = board();
      const beat = current.beats.find((candidate) => candidate.id === beatId);
      if (!beat) return -1;
      const headings = project().elements.filter((element) => element.type === "scene_heading");
      const sceneIndex = new Map(headings.map((heading, i) => [heading.id, i]));
      let best: { distance: number; scene: number } | null = null;
      for (const other of current.beats) {
        if (other.id === beatId || other.x >= beat.x) continue;
        const linked = (other.scene_ids ?? [])
          .map((id) => sceneIndex.get(id))
          .filter((index): index is number => index !== undefined);
        if (linked.length === 0) continue;
        const distance = Math.hypot(other.x - beat.x, other.y - beat.y);
        if (!best || distance < best.distance) best = { distance, scene: Math.max(...linked) };
      }
      return best ? best.scene : headings.length - 1;
    },

    /** The Send dialog's `onSend`: adds the scene and links it to the beat. */
    sendBeatToScript(beatId: string, choice: SendChoice) {
      const editor = host.editor();
      if (!editor || !board().beats.some((beat) => beat.id === beatId)) return;
      const id = newId();
      const elements = project().elements;
      const empty = elements.length === 1 && elements[0]!.text === "";
      const scenes = elements.filter((element) => element.type === "scene_heading").length;
      host.history.forgetOther();
      const scene = {
        id,
        heading: choice.heading,
        ...(choice.action !== undefined && { action: choice.action }),
      };
      if (!run(insertSceneCommand(choice.before, scene))) {
        host.status("Could not add the scene to the script.");
        return;
      }
      changeBoard((current) => ({
        ...current,
        beats: current.beats.map((beat) =>
          beat.id === beatId ? { ...beat, scene_ids: [...(beat.scene_ids ?? []), id] } : beat,
        ),
      }));
      const number = empty ? 1 : Math.min(choice.before, scenes) + 1;
      host.status(
        `Added scene ${number} to the script and linked it to the beat. Undo it in the script with ${shortcutKeys("undo")}.`,
      );
      if (choice.goToScene) host.revealElement(id);
    },

    moveSceneTo(from: number, to: number): boolean {
      if (!run(moveSceneCommand(from, to))) return false;
      host.status(
        `Moved scene ${from + 1} to position ${to + 1}. Undo with ${shortcutKeys("undo")}.`,
      );
      return true;
    },

    addSceneAt(index: number): string | null {
      const id = newId();
      if (!run(insertSceneCommand(index, { id, heading: "" }))) {
        host.status("Could not add the scene to the script.");
        return null;
      }
      host.status("Added a new scene. Type its heading, then its synopsis.");
      return id;
    },

    deleteSceneAt(index: number): boolean {
      const elements = project().elements;
      const scenes = collectScenes(elements, project().settings.auto_scene_numbers === true);
      const label = scenes[index]?.number ?? `Scene ${index + 1}`;
      if (!run(deleteSceneCommand(index))) return false;
      host.status(
        `Deleted "${label}" and its text from the script. Undo with ${shortcutKeys("undo")}.`,
      );
      return true;
    },

    onUpdateScenes: (ids: readonly string[], changes: SceneChanges) =>
      run(updateSceneHeadings(ids, changes)),

    // The notes panel.
    onUpdateNote: (id: string, changes: NoteChanges) => run(updateNoteCommand(id, changes)),
    onDeleteNote: (id: string) => run(deleteNoteCommand(id)),
    onSelectNote: (id: string) => {
      const shown = run(selectNoteCommand(id));
      const view = host.editor()?.view();
      if (shown && view) scrollToSelectedText(view);
      return shown;
    },
    onHoverNote: (id: string | null) =>
      run((state, dispatch) => {
        dispatch?.(focusNote(state.tr, id));
        return true;
      }),
    onNotesInPdfChange(on: boolean) {
      host.updateDocument((document) => {
        const { notes_in_pdf: _old, ...settings } = document.project.settings;
        return {
          ...document,
          project: {
            ...document.project,
            settings: on ? { ...settings, notes_in_pdf: true } : { ...settings },
          },
        };
      });
    },
  };
}

/** The planning handlers. */
export type PlanningHandlers = ReturnType<typeof createPlanningHandlers>;

/** The outline editor's editing callbacks: the same under the script and under the board. */
export function outlineLaneEdits(
  handlers: PlanningHandlers,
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
