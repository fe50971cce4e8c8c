/**
 * The scenes' handlers, for the scenes panel and the index cards: scenes moved, added, deleted
 * and renamed through editor commands (the script's undo history covers them), and a scene's
 * beats shown on the board.
 */

import { normalizeBeatBoard } from "../../model/boardRecords";
import { beatsByScene } from "../../model/beats";
import { collectScenes } from "../../model/sceneNumbers";
import {
  deleteSceneCommand,
  insertSceneCommand,
  moveSceneCommand,
  updateSceneHeadings,
  type SceneChanges,
} from "../../editor/scenes/sceneCommands";
import { shortcutKeys } from "../../kit/keyboardShortcuts";
import { runCommand, type PlanningHost } from "./planningHost";

/** The scene handlers over `host`. */
export function createSceneHandlers(host: PlanningHost) {
  const project = () => host.document().project;
  const run = (command: Parameters<typeof runCommand>[1]) => runCommand(host, command);

  return {
    showBeatsOfScene(sceneId: string) {
      const beats = beatsByScene(normalizeBeatBoard(project().beat_board)).get(sceneId) ?? [];
      host.showBeats(beats.map((beat) => beat.id));
    },

    moveSceneTo(from: number, to: number): boolean {
      if (!run(moveSceneCommand(from, to))) return false;
      host.status(
        `Moved scene ${from + 1} to position ${to + 1}. Undo with ${shortcutKeys("undo")}.`,
      );
      return true;
    },

    addSceneAt(index: number): string | null {
      const id = crypto.randomUUID();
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
  };
}
