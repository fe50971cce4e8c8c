/**
 * The board's commands (toolbar, menus, keys and details panel all call these), built over the
 * canvas's current state. Changes go through the canvas's change path; where a command needs
 * what its change produced (new ids, a message), it reads it from the change as the host runs it.
 */

import type { Beat, BeatGroup } from "../model/document";
import { addStructure } from "./model/placeStructure";
import type { StructureTemplate } from "./model/templates";
import { alignRects, distributeRects } from "./model/alignment";
import { duplicateItems, setBeatPicture } from "../model/beats";
import { applyRects, updateBeat, updateGroup, type NormalBeatBoard } from "../model/boardRecords";
import { deleteStructuresMessage, deleteWithStructures } from "./model/deleteStructures";
import {
  groupRectAround,
  groupSizesByKind,
  newGroup,
  nextGroupName,
  type BoardGroupKind,
} from "./model/groups";
import { boundingRect, type BoardPoint, type BoardRect } from "../model/boardRects";
import { nextFreeSlot } from "./model/stepGrid";
import { structureInstanceOf } from "./model/structureRefs";
import { tidyStructure } from "./model/tidyStructure";
import type { BoardPrefs } from "./boardPrefs";
import type { BoardCommands } from "./boardMenus";
import type { BoardScene } from "./boardTexts";
import { movingSet, rectsOf } from "./boardGestures";
import {
  boardPointAt,
  centreOn,
  fitView,
  minZoom,
  rectVisible,
  zoomAbout,
  type BoardView,
  type ViewportSize,
} from "./boardView";
import type { EditingPart } from "./BeatCard";
import { endSentence } from "../model/sentences";

export interface CommandContext {
  board: NormalBeatBoard;
  view: BoardView;
  size: ViewportSize;
  selection: readonly string[];
  scenesById: ReadonlyMap<string, BoardScene>;
  change: (f: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => void;
  setView: (view: BoardView) => void;
  setSelection: (ids: string[]) => void;
  setEditing: (editing: { id: string; part: EditingPart | "name" } | null) => void;
  startPending: (
    point: BoardPoint,
    options: { from?: string; inStep: boolean; corner?: boolean; slot?: BoardRect; step?: string },
  ) => void;
  status: (message: string) => void;
  openStructures: () => void;
  choosePicture: (beatId: string) => void;
  togglePref: (name: keyof BoardPrefs) => void;
  toggleAbout: (groupId: string) => void;
  onJumpToScene: (sceneId: string) => void;
  onSendToScript: (beatId: string) => void;
}

/** The view's centre as a board point. */
function centreOf(ctx: CommandContext): BoardPoint {
  return boardPointAt(ctx.view, { x: ctx.size.width / 2, y: ctx.size.height / 2 });
}

export function boardCommands(get: () => CommandContext): BoardCommands {
  const selectedRects = (board: NormalBeatBoard, selection: readonly string[]) =>
    rectsOf(
      board,
      new Set(
        selection.filter(
          (id) => board.beats.some((b) => b.id === id) || board.groups.some((g) => g.id === id),
        ),
      ),
    );
  const commands: BoardCommands = {
    newBeatAt(point) {
      const ctx = get();
      ctx.startPending(point ?? centreOf(ctx), { inStep: true });
    },
    newGroup(kind: BoardGroupKind, point) {
      const ctx = get();
      const p = point ?? centreOf(ctx);
      const size = groupSizesByKind[kind];
      // From the toolbar, a group is made around the selected beats; at a pointer, it is
      // placed where the writer asked.
      const selected = point ? [] : ctx.board.beats.filter((b) => ctx.selection.includes(b.id));
      const rect = groupRectAround(selected) ?? {
        x: p.x - size.width / 2,
        y: p.y - size.height / 2,
        ...size,
      };
      let made: { id: string; name: string } | undefined;
      ctx.change((b) => {
        const name = nextGroupName(b, kind);
        const group = newGroup(kind, rect, name);
        made = { id: group.id, name };
        return { ...b, groups: [...b.groups, group] };
      });
      if (!made) return;
      ctx.setSelection([made.id]);
      ctx.status(
        `${endSentence(`Added ${made.name}`)} Drag its label to move it with its beats; drag its corner to resize.`,
      );
    },
    openStructures: () => get().openStructures(),
    deleteIds(ids) {
      if (ids.length === 0) return;
      const ctx = get();
      let message: string | undefined;
      ctx.change((b) => {
        const result = deleteWithStructures(b, ids);
        message = deleteStructuresMessage(result);
        return result.board;
      });
      ctx.setSelection([]);
      if (message) ctx.status(message);
    },
    duplicate(ids) {
      if (ids.length === 0) return;
      const ctx = get();
      let copies: string[] = [];
      ctx.change((b) => {
        const made = duplicateItems(b, ids);
        copies = made.ids;
        return made.board;
      });
      if (copies.length > 0) ctx.setSelection(copies);
    },
    align(mode) {
      const ctx = get();
      const ids = ctx.selection;
      ctx.change((b) => applyRects(b, alignRects(selectedRects(b, ids), mode)));
    },
    distribute(axis) {
      const ctx = get();
      const ids = ctx.selection;
      ctx.change((b) => applyRects(b, distributeRects(selectedRects(b, ids), axis)));
    },
    colorIds(ids, color) {
      const set = new Set(ids);
      const paint = <T extends { color?: string }>(item: T): T => {
        const next = { ...item, color: color ?? undefined };
        if (!color) delete next.color;
        return next;
      };
      get().change((b) => {
        let next = b;
        for (const beat of b.beats) if (set.has(beat.id)) next = updateBeat(next, beat.id, paint);
        for (const group of b.groups)
          if (set.has(group.id)) next = updateGroup(next, group.id, paint);
        return next;
      });
    },
    tidy(instance) {
      const ctx = get();
      ctx.change((b) => tidyStructure(b, instance));
      ctx.status("Tidied the structure: beats stacked in each step, and every step sized to fit.");
    },
    selectPlacement(instance) {
      const ctx = get();
      ctx.setSelection(
        ctx.board.groups.filter((g) => structureInstanceOf(g) === instance).map((g) => g.id),
      );
    },
    select(ids) {
      const ctx = get();
      ctx.setSelection([...ids]);
      const items: BoardRect[] = [...ctx.board.beats, ...ctx.board.groups].filter((i) =>
        ids.includes(i.id),
      );
      const bounds = boundingRect(items);
      if (bounds && !rectVisible(ctx.view, bounds, ctx.size))
        ctx.setView(centreOn(ctx.view, bounds, ctx.size));
    },
    selectAllBeats() {
      const ctx = get();
      ctx.setSelection(ctx.board.beats.map((b) => b.id));
    },
    fit() {
      const ctx = get();
      const bounds = boundingRect([...ctx.board.beats, ...ctx.board.groups]);
      if (bounds) ctx.setView(fitView(bounds, ctx.size, 1.25, minZoom));
    },
    zoomTo100() {
      const ctx = get();
      ctx.setView(zoomAbout(ctx.view, 1 / ctx.view.zoom, ctx.size));
    },
    zoomToGroup(id) {
      const ctx = get();
      const group = ctx.board.groups.find((g) => g.id === id);
      if (group) ctx.setView(fitView(group, ctx.size, 1.25));
    },
    openLinkedScene(beatId) {
      const ctx = get();
      const beat = ctx.board.beats.find((b) => b.id === beatId);
      const scene = (beat?.scene_ids ?? []).find((id) => ctx.scenesById.has(id));
      if (scene) {
        ctx.onJumpToScene(scene);
        return;
      }
      ctx.setSelection([beatId]);
      ctx.status(
        "That scene is no longer in the script. Unlink it in the details panel, or undo the deletion in the script.",
      );
    },
    choosePicture: (beatId) => get().choosePicture(beatId),
    removePicture(beatId) {
      get().change((b) => setBeatPicture(b, beatId, null));
    },
    sendToScript: (beatId) => get().onSendToScript(beatId),
    edit(id, part) {
      const ctx = get();
      ctx.setSelection([id]);
      ctx.setEditing({ id, part });
    },
    newConnectedBeat(beatId) {
      const ctx = get();
      const beat = ctx.board.beats.find((b) => b.id === beatId);
      if (!beat) return;
      ctx.startPending(
        { x: beat.x + beat.width + 40 + 100, y: beat.y + 46 },
        { from: beat.id, inStep: false },
      );
    },
    addBeatToStep(groupId) {
      const ctx = get();
      const slot = nextFreeSlot(ctx.board, groupId);
      if (slot) ctx.startPending(slot, { inStep: false, slot, step: groupId });
    },
    openAbout: (groupId) => get().toggleAbout(groupId),
    togglePref: (name) => get().togglePref(name),
  };
  return commands;
}

/** The nudge of the arrow keys: the moving set of the selection moved, coalesced as "nudge". */
export function nudge(ctx: CommandContext, dx: number, dy: number): void {
  const ids = ctx.selection;
  ctx.change((b) => {
    const moving = movingSet(b, ids);
    if (moving.size === 0) return b;
    let next = b;
    const rects = rectsOf(b, moving);
    for (const [id, r] of rects) rects.set(id, { ...r, x: r.x + dx, y: r.y + dy });
    next = applyRects(b, rects);
    return next;
  }, "nudge");
}

/**
 * Places the template below the board's content, selects its groups, fits the view to them and
 * says what to do next.
 */
export function placeStructureOnBoard(ctx: CommandContext, template: StructureTemplate): void {
  let placed: BeatGroup[] = [];
  ctx.change((b) => {
    const made = addStructure(b, template);
    placed = made.board.groups.slice(b.groups.length);
    return made.board;
  });
  const bounds = boundingRect(placed);
  if (bounds) ctx.setView(fitView(bounds, ctx.size, 1.25));
  ctx.setSelection(placed.map((g) => g.id));
  ctx.status(
    `${endSentence(`Added ${template.name}`)} Click + on a step to add a beat to it, or ⓘ to see what belongs there.`,
  );
}

/** Appends the scene to every listed beat that lacks it; the same board when none does. */
export function linkBeatsToScene(
  board: NormalBeatBoard,
  beats: readonly string[],
  sceneId: string,
): NormalBeatBoard {
  const lacking = board.beats.filter(
    (b: Beat) => beats.includes(b.id) && !(b.scene_ids ?? []).includes(sceneId),
  );
  if (lacking.length === 0) return board;
  let next = board;
  for (const beat of lacking) {
    next = updateBeat(next, beat.id, (b) => ({
      ...b,
      scene_ids: [...(b.scene_ids ?? []), sceneId],
    }));
  }
  return next;
}
