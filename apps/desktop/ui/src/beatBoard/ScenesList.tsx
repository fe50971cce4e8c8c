/**
 * The script's scenes at the left of the board, each with the number of beats linked to it and
 * a drop target for dragged beats.
 */

import { memo } from "react";
import type { Beat } from "../model/document";
import { untitledBeat, type BoardScene } from "./boardTexts";

interface ScenesListProps {
  scenes: readonly BoardScene[];
  beatsByScene: ReadonlyMap<string, readonly Beat[]>;
  sceneOver: string | null;
  activeScene: string | null;
  onShowBeats: (sceneId: string) => void;
  onOpenScene: (sceneId: string) => void;
}

function ScenesListView(props: ScenesListProps) {
  const { scenes, beatsByScene } = props;
  return (
    <nav className="board-scenes" aria-label="Scenes" data-board-overlay="">
      <h2 className="board-scenes__heading">
        Scenes <span className="board-scenes__count">{scenes.length}</span>
      </h2>
      {scenes.length === 0 ? (
        <p className="board-scenes__empty">
          Scenes from the script appear here. Drop a beat on a scene to link them.
        </p>
      ) : (
        <ol className="board-scenes__list">
          {scenes.map((scene) => {
            const linked = beatsByScene.get(scene.id) ?? [];
            const title =
              linked.length > 0
                ? `Linked beats: ${linked.map((b) => b.title || untitledBeat).join(" · ")}\nClick to show them, double-click to open the scene.`
                : "No beats linked yet. Drop a beat here to link it. Double-click to open the scene.";
            const classes = [
              "board-scenes__entry",
              props.sceneOver === scene.id ? "is-drop-target" : "",
              props.activeScene === scene.id ? "is-active" : "",
            ];
            return (
              <li key={scene.id}>
                <button
                  type="button"
                  className={classes.filter(Boolean).join(" ")}
                  data-scene-drop={scene.id}
                  title={title}
                  onClick={() => props.onShowBeats(scene.id)}
                  onDoubleClick={() => props.onOpenScene(scene.id)}
                >
                  <span
                    className={
                      scene.number ? "board-scenes__number is-numbered" : "board-scenes__number"
                    }
                  >
                    {scene.number ?? String(scene.position).padStart(2, "0")}
                  </span>
                  <span className="board-scenes__label">{scene.label}</span>
                  {linked.length > 0 && (
                    <span className="board-scenes__badge">{linked.length}</span>
                  )}
                </button>
              </li>
            );
          })}
        </ol>
      )}
    </nav>
  );
}

export const ScenesList = memo(ScenesListView);
