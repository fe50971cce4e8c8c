// The Navigator's Scenes tab: the script's scenes, searched word by word, with a footer counting
// the scenes shown and their pages.

import { memo, useEffect, useMemo, useRef, useState, type RefObject } from "react";
import { useLatest } from "../../kit/useLatest";
import { beatColorCss } from "../../kit/beatColors";
import type { SceneChanges } from "../../editor/scenes/sceneCommands";
import { ColorSwatchRow } from "./ColorSwatchRow";
import { InlineTextField } from "./InlineTextField";
import { eighthsText, sceneNumberLabel } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";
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
function sceneMatches(scene: Pick<SceneStats, "searchText">, query: string): boolean {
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
  // The rows' actions stay the same functions, so that a row whose scene is unchanged is not
  // drawn again while the writer types elsewhere.
  const latest = useLatest({ props, colorRow });
  const [actions] = useState<SceneRowActions>(() => ({
    toggleColor: (id) => setColorRow(latest.current.colorRow === id ? null : id),
    pickColor: (id, color) => {
      latest.current.props.onUpdateScene(id, { color });
      setColorRow(null);
    },
    jump: (id) => latest.current.props.onJumpScene(id),
    update: (id, changes) => latest.current.props.onUpdateScene(id, changes),
  }));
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
          {shown.map((scene) => (
            <SceneRow
              key={scene.id}
              scene={scene}
              current={scene.index === currentScene}
              currentRef={currentRef}
              colorOpen={colorRow === scene.id}
              showSynopsis={props.showSynopsis}
              showCharacters={props.showCharacters}
              actions={actions}
            />
          ))}
        </ol>
      )}
      <footer className="navigator__footer">{scenesFooter(scenes)}</footer>
    </div>
  );
}

/** What a scene row does, the same functions for every render of the list. */
interface SceneRowActions {
  toggleColor: (id: string) => void;
  pickColor: (id: string, color: SceneChanges["color"]) => void;
  jump: (id: string) => void;
  update: (id: string, changes: SceneChanges) => void;
}

/** Props of `SceneRow`. */
interface SceneRowProps {
  scene: SceneStats;
  current: boolean;
  currentRef: RefObject<HTMLLIElement | null>;
  colorOpen: boolean;
  showSynopsis: boolean;
  showCharacters: boolean;
  actions: SceneRowActions;
}

/** True when `a` and `b` show the same row. */
function sameRow(a: SceneRowProps, b: SceneRowProps): boolean {
  const x = a.scene;
  const y = b.scene;
  return (
    a.current === b.current &&
    a.colorOpen === b.colorOpen &&
    a.showSynopsis === b.showSynopsis &&
    a.showCharacters === b.showCharacters &&
    a.actions === b.actions &&
    a.currentRef === b.currentRef &&
    (x === y ||
      (x.id === y.id &&
        x.index === y.index &&
        x.number === y.number &&
        x.numberStored === y.numberStored &&
        x.heading === y.heading &&
        x.synopsis === y.synopsis &&
        x.color === y.color &&
        x.omitted === y.omitted &&
        x.page === y.page &&
        x.eighths === y.eighths &&
        x.characters.join("\n") === y.characters.join("\n")))
  );
}

/** One scene of the list: its colour, heading, pages, synopsis and characters. */
const SceneRow = memo(function SceneRow(p: SceneRowProps) {
  const { scene, current, actions } = p;
  const label = sceneNumberLabel(scene);
  const length = eighthsText(scene.eighths);
  return (
    <li
      ref={current ? p.currentRef : undefined}
      className={current ? "navigator-scene is-current" : "navigator-scene"}
    >
      <div className="navigator-scene__head">
        <button
          type="button"
          className="navigator-scene__color"
          title="Scene colour"
          aria-label={`Colour of scene ${label}`}
          style={{ background: beatColorCss(scene.color) }}
          onClick={() => actions.toggleColor(scene.id)}
        />
        <button
          type="button"
          className="navigator-scene__title"
          title="Go to this scene"
          onClick={() => actions.jump(scene.id)}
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
      {p.colorOpen && (
        <ColorSwatchRow
          value={scene.color}
          defaultLabel="No colour"
          onPick={(color) => actions.pickColor(scene.id, color)}
        />
      )}
      {p.showSynopsis && !scene.omitted && (
        <InlineTextField
          multiline
          className="navigator-scene__synopsis"
          value={scene.synopsis}
          placeholder="Add a synopsis…"
          label={`Synopsis of scene ${label}`}
          onCommit={(synopsis) => actions.update(scene.id, { synopsis })}
        />
      )}
      {p.showCharacters && scene.characters.length > 0 && (
        <p className="navigator-scene__characters">{scene.characters.join(", ")}</p>
      )}
    </li>
  );
}, sameRow);
