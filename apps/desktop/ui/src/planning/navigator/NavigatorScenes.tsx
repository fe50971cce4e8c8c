import { useEffect, useMemo, useRef, useState } from "react";
import { beatColorCss } from "../../kit/beatColors";
import type { SceneChanges } from "../../editor/scenes/sceneCommands";
import { ColorSwatchRow } from "./ColorSwatchRow";
import { InlineTextField } from "./InlineTextField";
import { eighthsText, sceneNumberLabel } from "../sceneHeading";
import type { SceneStats } from "../sceneStatistics";
import { elementShortcutLabel } from "../../kit/keyboardShortcuts";

/** Props of `NavigatorScenes`. */
export interface NavigatorScenesProps {
  scenes: readonly SceneStats[];
  /** Index of the scene holding the caret, or −1. */
  currentScene: number;
  showSynopsis: boolean;
  showCharacters: boolean;
  onShowSynopsis: (on: boolean) => void;
  onShowCharacters: (on: boolean) => void;
  onJumpScene: (id: string) => void;
  onUpdateScene: (id: string, changes: SceneChanges) => void;
}

/** True when every word of the lower-cased query occurs in the scene's search text. */
export function sceneMatches(scene: Pick<SceneStats, "searchText">, query: string): boolean {
  const words = query.toLocaleLowerCase().split(/\s+/u).filter(Boolean);
  return words.every((word) => scene.searchText.includes(word));
}

/** The footer: "3 scenes · 2 pp.". */
export function scenesFooter(scenes: readonly Pick<SceneStats, "eighths">[]): string {
  const total = scenes.reduce((sum, scene) => sum + scene.eighths, 0);
  const noun = scenes.length === 1 ? "scene" : "scenes";
  return `${scenes.length} ${noun} · ${eighthsText(total)} pp.`;
}

/** The Navigator's searchable list of scenes. */
export function NavigatorScenes(props: NavigatorScenesProps) {
  const { scenes, currentScene } = props;
  const [query, setQuery] = useState("");
  const [colorRow, setColorRow] = useState<string | null>(null);
  const shown = useMemo(
    () => scenes.filter((scene) => sceneMatches(scene, query)),
    [scenes, query],
  );
  const currentRef = useRef<HTMLLIElement | null>(null);
  // Braces keep the effect from returning what scrollIntoView returns (a promise in newer
  // engines), which React would take for a clean-up function.
  useEffect(() => {
    currentRef.current?.scrollIntoView?.({ block: "nearest" });
  }, [currentScene]);

  return (
    <div className="navigator-scenes">
      <input
        type="search"
        className="navigator__search"
        aria-label="Find scenes"
        placeholder="Find scenes (heading, synopsis, text)"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      <div className="navigator__switches" role="group" aria-label="Show in the list">
        <label>
          <input
            type="checkbox"
            checked={props.showSynopsis}
            onChange={(event) => props.onShowSynopsis(event.target.checked)}
          />
          Synopsis
        </label>
        <label>
          <input
            type="checkbox"
            checked={props.showCharacters}
            onChange={(event) => props.onShowCharacters(event.target.checked)}
          />
          Characters
        </label>
      </div>
      {scenes.length === 0 ? (
        <p className="navigator__empty">
          No scenes yet. Start a scene with a scene heading ({elementShortcutLabel("scene_heading")}
          ) and it appears here.
        </p>
      ) : shown.length === 0 ? (
        <p className="navigator__empty">No scenes match.</p>
      ) : (
        <ol className="navigator__list">
          {shown.map((scene) => {
            const label = sceneNumberLabel(scene);
            const current = scene.index === currentScene;
            const length = eighthsText(scene.eighths);
            return (
              <li
                key={scene.id}
                ref={current ? currentRef : undefined}
                className={current ? "navigator-scene is-current" : "navigator-scene"}
              >
                <div className="navigator-scene__head">
                  <button
                    type="button"
                    className="navigator-scene__color"
                    title="Scene colour"
                    aria-label={`Colour of scene ${label}`}
                    style={{ background: beatColorCss(scene.color) }}
                    onClick={() => setColorRow(colorRow === scene.id ? null : scene.id)}
                  />
                  <button
                    type="button"
                    className="navigator-scene__title"
                    title="Go to this scene"
                    onClick={() => props.onJumpScene(scene.id)}
                  >
                    <span className="navigator-scene__label">{label}</span>{" "}
                    {scene.heading.trim().toLocaleUpperCase() || "Untitled scene"}
                    {scene.omitted && <span className="navigator-scene__omitted"> Omitted</span>}
                  </button>
                  <span
                    className="navigator-scene__pages"
                    title={`Starts on page ${scene.page}; ${length} of a page long`}
                  >
                    {scene.page} · {length}
                  </span>
                </div>
                {colorRow === scene.id && (
                  <ColorSwatchRow
                    value={scene.color}
                    defaultLabel="No colour"
                    onPick={(color) => {
                      props.onUpdateScene(scene.id, { color });
                      setColorRow(null);
                    }}
                  />
                )}
                {props.showSynopsis && !scene.omitted && (
                  <InlineTextField
                    multiline
                    className="navigator-scene__synopsis"
                    value={scene.synopsis}
                    placeholder="Add a synopsis…"
                    label={`Synopsis of scene ${label}`}
                    onCommit={(synopsis) => props.onUpdateScene(scene.id, { synopsis })}
                  />
                )}
                {props.showCharacters && scene.characters.length > 0 && (
                  <p className="navigator-scene__characters">{scene.characters.join(", ")}</p>
                )}
              </li>
            );
          })}
        </ol>
      )}
      <footer className="navigator__footer">{scenesFooter(scenes)}</footer>
    </div>
  );
}
