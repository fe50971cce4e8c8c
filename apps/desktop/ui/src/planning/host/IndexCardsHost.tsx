/**
 * The application frame's side of the index cards view: the cards (scene statistics of the open
 * document, computed only while the view shows), the scene at the caret to start on, and the
 * view's changes run as editor commands, so the script's Undo takes them back.
 */

import { useDeferredValue, useMemo, useRef, useState, type RefObject } from "react";
import { uniqueLocations } from "../../editor/autocomplete/headings";
import { currentSceneIndex } from "../../editor/scenes/sceneCommands";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../model/document";
import { collectScenes } from "../../model/sceneNumbers";
import type { CardOthers } from "../indexCards/IndexCard";
import type { IndexCardsHandle } from "../indexCards/IndexCards";
import { lazyFeature } from "../../kit/lazyFeature";
import { documentSceneStatistics, type SceneStats } from "../../pagination/sceneStatistics";
import type { AppStore } from "../../app/appState";
import { readStoredJson, storageKeys, writeStoredJson } from "../../app/storage";
import type { AppUndo } from "../../app/undo/useAppUndo";
import { showScript, type WorkspaceState } from "../../app/workspaceState";
import { showBeatsOnBoard } from "../../app/boardShow";
import { createPlanningHandlers } from "./planningHandlers";
import { beatCountsOf } from "./useScenesPanel";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

// The cards are a chunk of their own, fetched once the Home screen is painted.
const IndexCards = lazyFeature(() =>
  import("../indexCards/IndexCards").then((cards) => cards.IndexCards),
);

/** The cards while the view is hidden: one empty list that never changes. */
export const noCards: readonly SceneStats[] = Object.freeze([]);
const noLocations: readonly string[] = Object.freeze([]);

/** The cards and heading locations of `document`; nothing is computed while `shown` is false. */
export function useIndexCardData(document: BrevaneDocument, shown: boolean) {
  const deferred = useDeferredValue(document);
  const project = deferred.project;
  const settings = project.settings;
  const cards = useMemo(
    () => (shown ? documentSceneStatistics(project.elements, settings) : noCards),
    [shown, project.elements, settings],
  );
  const locations = useMemo(
    () =>
      shown
        ? uniqueLocations(
            project.elements.filter((e) => e.type === "scene_heading").map((e) => e.text),
          )
        : noLocations,
    [shown, project.elements],
  );
  return { cards, locations };
}

interface IndexCardsHostProps {
  store: AppStore;
  document: BrevaneDocument;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  appUndo: AppUndo;
  editorRef: RefObject<ScriptEditorHandle | null>;
  revealElement: (id: string) => void;
  handle?: RefObject<IndexCardsHandle | null>;
  /** Told the selected cards whenever they change (the writer's presence). */
  onSelectionChange?: (ids: readonly string[]) => void;
  /** Other writers' selected cards, in a live session. */
  others?: ReadonlyMap<string, CardOthers>;
}

/** The index cards view of the open document. */
export function IndexCardsHost(props: IndexCardsHostProps) {
  const { store, updateWorkspace, appUndo } = props;
  const latest = useRef(props);
  latest.current = props;
  const status = (statusMessage: string) => store.set({ statusMessage });
  // The script shows first; the editor then selects the heading.
  const openScene = (id: string) => {
    updateWorkspace((current) =>
      current.view === "script" ? current : { ...current, view: "script" },
    );
    requestAnimationFrame(() => latest.current.revealElement(id));
  };
  const [handlers] = useState(() =>
    createPlanningHandlers({
      editor: () => latest.current.editorRef.current,
      document: () => store.get().document,
      updateDocument: (change) => store.updateDocument(change),
      outlineMap: () => null,
      history: appUndo.history,
      view: () => "indexCards",
      status,
      showBeats: (ids) => showBeatsOnBoard(updateWorkspace, ids),
      openNavigatorAt: () => {},
      jumpToElement: () => {},
      revealElement: openScene,
      laneAtPoint: () => null,
      setDropPreview: () => {},
    }),
  );
  // The view opens on the scene at the caret, or the first scene before any.
  const [startScene] = useState(() => {
    const headings = props.document.project.elements.filter((e) => e.type === "scene_heading");
    const state = props.editorRef.current?.view()?.state;
    const index = state ? Math.max(0, currentSceneIndex(state)) : 0;
    return headings[index]?.id ?? null;
  });
  const { cards, locations } = useIndexCardData(props.document, true);
  const beatCounts = useMemo(
    () => beatCountsOf(props.document),
    // oxlint-disable-next-line react/exhaustive-deps -- only the beat board is read
    [props.document.project.beat_board],
  );

  return (
    <main className="workspace workspace--index-cards">
      <IndexCards
        {...(props.onSelectionChange && { onSelectionChange: props.onSelectionChange })}
        {...(props.others && { others: props.others })}
        cards={cards}
        beatCounts={beatCounts}
        locations={locations}
        startScene={startScene}
        loadPrefs={() => readStoredJson(storageKeys.indexCardPrefs)}
        savePrefs={(prefs) => writeStoredJson(storageKeys.indexCardPrefs, prefs)}
        onMove={(from, to) => handlers.moveSceneTo(from, to)}
        onOpenScene={openScene}
        onUpdateScenes={(ids, changes) => handlers.onUpdateScenes(ids, changes)}
        onNewScene={(position) => handlers.addSceneAt(position)}
        onDeleteScene={(position) => {
          const document = store.get().document.project;
          const label =
            collectScenes(document.elements, document.settings.auto_scene_numbers === true)[
              position
            ]?.label ?? "Untitled scene";
          if (handlers.deleteSceneAt(position)) {
            status(
              `Deleted "${label}" and its text from the script. Undo with ${shortcutKeys("undo")}.`,
            );
          }
        }}
        onShowBeats={handlers.showBeatsOfScene}
        onUndo={() => appUndo.scriptUndoRedo("undo")}
        onRedo={() => appUndo.scriptUndoRedo("redo")}
        onBack={() => updateWorkspace(showScript)}
        onStatus={status}
        handle={props.handle}
      />
    </main>
  );
}
