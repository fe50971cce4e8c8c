/**
 * The Beat Board's own changes: every board edit goes through `changeBoard`, which records the
 * board before it in the frame's board history and stores the board compacted, and a beat sent
 * to the script becomes a new scene linked to it.
 */

import type { Command } from "prosemirror-state";
import { normalizeBeatBoard, withBoard, type NormalBeatBoard } from "../../model/boardRecords";
import { insertSceneCommand } from "../../editor/scenes/sceneCommands";
import { shortcutKeys } from "../../kit/keyboardShortcuts";
import type { PlanningHost } from "../../planning";

/** What the board's changes read and drive. */
type BoardChangeHost = Pick<
  PlanningHost,
  "editor" | "document" | "updateDocument" | "history" | "status" | "revealElement"
>;

/** Where the Send dialog puts a beat's new scene. */
interface SendChoice {
  before: number;
  heading: string;
  action?: string;
  goToScene: boolean;
}

/** The board's changes over `host`. */
export function createBoardChanges(host: BoardChangeHost) {
  const project = () => host.document().project;
  const board = (): NormalBeatBoard => normalizeBeatBoard(project().beat_board);

  const changeBoard = (change: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => {
    const old = project().beat_board;
    const before = normalizeBeatBoard(old);
    const next = change(before);
    if (next === before) return;
    host.history.record(old, key ?? null);
    host.updateDocument((document) => withBoard(document, next));
  };

  const runCommand = (command: Command): boolean => {
    const view = host.editor()?.view();
    return view ? command(view.state, view.dispatch, view) : false;
  };

  return {
    changeBoard,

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
      const id = crypto.randomUUID();
      const elements = project().elements;
      const empty = elements.length === 1 && elements[0]!.text === "";
      const scenes = elements.filter((element) => element.type === "scene_heading").length;
      host.history.forgetOther();
      const scene = {
        id,
        heading: choice.heading,
        ...(choice.action !== undefined && { action: choice.action }),
      };
      if (!runCommand(insertSceneCommand(choice.before, scene))) {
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
  };
}
