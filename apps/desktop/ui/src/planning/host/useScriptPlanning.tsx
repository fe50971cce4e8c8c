// The script view's planning panels: the Navigator beside the page and the outline editor across
// its top. Their data is computed only while they show, from a deferred copy of the document
// that each panel takes itself, so typing renders the panels and never the frame, and never
// waits for the repagination behind them.

import {
  useDeferredValue,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
  type RefObject,
} from "react";
import type { EditorState } from "prosemirror-state";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { AppUndoHistory } from "../../kit/undoHistory";
import { paginationOptions } from "../../model/pageBands";
import type { DocumentSettings } from "../../model/settings";
import { normalizeBeatBoard } from "../../model/boardRecords";
import { currentSceneIndex } from "../../editor/scenes/sceneCommands";
import { Navigator } from "../navigator/Navigator";
import { readNavigatorPrefs, type NavigatorPrefs } from "../navigator/navigatorPrefs";
import { OutlineLanes } from "../outline/OutlineLanes";
import { outlinePageMap, type OutlinePageMap } from "../outline/outlinePageMap";
import { outlineLayerNames, type OutlineBeat } from "../outline/outlinePlacement";
import { documentSceneStatistics, type SceneStats } from "../../pagination/sceneStatistics";
import type { AppStore } from "../../app/appState";
import { selectDocument, useTypedState, type TypedSource } from "../../app/typedState";
import { readStoredJson, storageKeys, writeStoredJson } from "../../app/storage";
import type { WorkspaceState } from "../../app/workspaceState";
import { showBeatsOnBoard } from "../../app/boardShow";
import type { StoredBoard } from "../../app/undo/useAppUndo";
import { outlineLaneEdits } from "./outlineHandlers";
import { createPlanningHandlers } from "./planningHandlers";
import type { BoardHistory } from "./planningHost";
import { useNotesAndCharacters } from "./useNotesAndCharacters";

/** What the frame gives the script view's planning panels. */
interface ScriptPlanningOptions {
  store: AppStore;
  /** The document as typing delivers it. */
  source: TypedSource;
  /** Changes with each load. */
  editorKey: string;
  editorRef: RefObject<ScriptEditorHandle | null>;
  workspace: WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  /** The frame's board history, when it has one. */
  history?: BoardHistory;
  /** Opens the target length dialog. */
  onTargetLength: () => void;
  revealElement: (id: string) => void;
}

/** Reads the stored preferences; a failing storage gives the defaults. */
export function loadNavigatorPrefs(): NavigatorPrefs {
  return readNavigatorPrefs(readStoredJson(storageKeys.navigatorPrefs));
}

/** Merges `changes` over the stored preferences and stores them. */
export function saveNavigatorPrefs(changes: Partial<NavigatorPrefs>): void {
  writeStoredJson(storageKeys.navigatorPrefs, { ...loadNavigatorPrefs(), ...changes });
}

/**
 * The caret's element index and scene, kept from the editor's state reports while `active` (a
 * panel that shows them is on screen): a caret move then renders that panel only.
 */
function useCaret(editorRef: RefObject<ScriptEditorHandle | null>, key: unknown, active: boolean) {
  const [caret, setCaret] = useState({ element: -1, scene: -1 });
  useEffect(() => {
    const editor = editorRef.current;
    if (!editor || !active) return;
    const update = (state: EditorState) => {
      const element = state.selection.$head.index(0);
      const scene = currentSceneIndex(state);
      setCaret((old) =>
        old.element === element && old.scene === scene ? old : { element, scene },
      );
    };
    const view = editor.view();
    if (view) update(view.state);
    return editor.subscribe(update);
  }, [editorRef, key, active]);
  return caret;
}

/** The Navigator and the outline editor of the script view. */
export function useScriptPlanning(options: ScriptPlanningOptions): {
  navigator: ReactNode;
  outlineBar: ReactNode;
} & Omit<ReturnType<typeof useNotesAndCharacters>, "notesPanel"> {
  const { store, workspace, updateWorkspace } = options;
  const [prefs, setPrefs] = useState(loadNavigatorPrefs);
  const [focusItemId, setFocusItemId] = useState<string | null>(null);
  const [ownHistory] = useState(() => new AppUndoHistory<StoredBoard>());
  const history = options.history ?? ownHistory;
  const changePrefs = (changes: Partial<NavigatorPrefs>) => {
    setPrefs((old) => ({ ...old, ...changes }));
    saveNavigatorPrefs(changes);
  };

  // The stored outline editor and flag switches apply at start; changes are stored.
  const started = useRef(false);
  useEffect(() => {
    if (started.current) {
      saveNavigatorPrefs({ bar: workspace.outlineBar, flags: workspace.outlineFlags });
      return;
    }
    started.current = true;
    const stored = loadNavigatorPrefs();
    updateWorkspace((current) => ({
      ...current,
      outlineBar: stored.bar,
      outlineFlags: stored.flags,
    }));
  }, [workspace.outlineBar, workspace.outlineFlags, updateWorkspace]);

  const scriptShown = workspace.view === "script";
  const navigatorShown = scriptShown && workspace.navigatorOpen;
  const scenesShown = navigatorShown && prefs.tab === "scenes";
  const outlineShown =
    scriptShown && (workspace.outlineBar || (navigatorShown && prefs.tab === "outline"));
  const [outlineMap] = useState(() => lastOf(outlinePageMap));
  const mapRef = useRef<OutlinePageMap | null>(null);
  if (!outlineShown) mapRef.current = null;
  const data = {
    source: options.source,
    editorRef: options.editorRef,
    editorKey: options.editorKey,
    outlineShown,
    scenesShown,
    outlineMap,
    mapRef,
  };

  const [handlers] = useState(() =>
    createPlanningHandlers({
      editor: () => options.editorRef.current,
      document: () => store.get().document,
      updateDocument: (change) => store.updateDocument(change),
      outlineMap: () => mapRef.current,
      history,
      view: () => "script",
      status: (statusMessage) => store.set({ statusMessage }),
      showBeats: (ids) => showBeatsOnBoard(updateWorkspace, ids),
      openNavigatorAt: (id) => {
        setPrefs((old) => ({ ...old, tab: "outline" }));
        saveNavigatorPrefs({ tab: "outline" });
        setFocusItemId(id);
        updateWorkspace((current) => ({ ...current, navigatorOpen: true, view: "script" }));
      },
      jumpToElement: (index) => {
        const editor = options.editorRef.current;
        const element = store.get().document.project.elements[index];
        if (editor && element && editor.selectElement(element.id)) editor.focus();
      },
      revealElement: (id) => options.revealElement(id),
      laneAtPoint: () => null,
      setDropPreview: () => {},
    }),
  );

  const panels = useNotesAndCharacters({
    store,
    source: options.source,
    openDialog: store.get().openDialog,
    editorRef: options.editorRef,
    workspace,
    updateWorkspace,
    handlers,
    revealElement: options.revealElement,
  });

  // The notes panel takes the Navigator's place while it is open.
  const navigator =
    panels.notesPanel ??
    (navigatorShown ? (
      <PlanningData {...data} caretShown>
        {({ scenes, map, layers, beats, caret }) => (
          <Navigator
            tab={prefs.tab}
            onTab={(tab) => changePrefs({ tab })}
            scenes={scenes}
            currentScene={caret.scene}
            showSynopsis={prefs.synopsis}
            showCharacters={prefs.characters}
            onShowSynopsis={(synopsis) => changePrefs({ synopsis })}
            onShowCharacters={(characters) => changePrefs({ characters })}
            onJumpScene={options.revealElement}
            onUpdateScene={(id, changes) => handlers.onUpdateScenes([id], changes)}
            outline={map}
            layers={layers}
            beats={beats}
            caretElement={caret.element}
            focusItemId={focusItemId}
            onFocused={() => setFocusItemId(null)}
            flags={workspace.outlineFlags}
            bar={workspace.outlineBar}
            onFlags={(on) => updateWorkspace((current) => ({ ...current, outlineFlags: on }))}
            onBar={(on) => updateWorkspace((current) => ({ ...current, outlineBar: on }))}
            onAddItem={(level) => handlers.addOutlineItemAtCaret(level)}
            onRenameItem={handlers.renameOutlineItem}
            onUpdateItem={handlers.onUpdateItem}
            onStartHere={handlers.onStartHere}
            onDeleteItem={handlers.onDeleteItem}
            onJumpElement={handlers.onJumpElement}
            onClose={() => updateWorkspace((current) => ({ ...current, navigatorOpen: false }))}
          />
        )}
      </PlanningData>
    ) : null);

  const outlineBar =
    scriptShown && workspace.outlineBar ? (
      <PlanningData {...data} caretShown>
        {({ map, layers, beats, caret, settings }) =>
          map && (
            <OutlineLanes
              {...outlineLaneEdits(handlers)}
              layout={map}
              layers={layers}
              beats={beats}
              caretElement={caret.element}
              targetPages={settings.target_pages ?? 30}
              onTargetLength={options.onTargetLength}
              onShowBeat={handlers.onShowBeat}
              onJumpElement={handlers.onJumpElement}
              onActivateItem={(_item, row) => handlers.onJumpElement(row.start)}
              onOpenItem={(item) => {
                setPrefs((old) => ({ ...old, tab: "outline" }));
                setFocusItemId(item.id);
                updateWorkspace((current) => ({ ...current, navigatorOpen: true }));
              }}
              onClose={() => updateWorkspace((current) => ({ ...current, outlineBar: false }))}
            />
          )
        }
      </PlanningData>
    ) : null;

  const { notesPanel: _panel, ...dialogs } = panels;
  return { navigator, outlineBar, ...dialogs };
}

/** What a planning panel shows, from the delivered document. */
interface PlanningShown {
  map: OutlinePageMap | null;
  scenes: SceneStats[] | null;
  layers: ReturnType<typeof outlineLayerNames>;
  beats: (id: string) => OutlineBeat | undefined;
  caret: { element: number; scene: number };
  settings: DocumentSettings;
}

/** Props of `PlanningData`. */
interface PlanningDataProps {
  source: TypedSource;
  editorRef: RefObject<ScriptEditorHandle | null>;
  editorKey: string;
  outlineShown: boolean;
  scenesShown: boolean;
  caretShown: boolean;
  /** Shared by the Navigator and the outline editor, so that both showing paginate once. */
  outlineMap: typeof outlinePageMap;
  /** The outline map last shown, for the handlers. */
  mapRef: { current: OutlinePageMap | null };
  children: (shown: PlanningShown) => ReactNode;
}

/** A planning panel's data: it follows the typing while the panel shows. */
function PlanningData(props: PlanningDataProps): ReactNode {
  const { outlineShown, scenesShown, outlineMap } = props;
  const deferred = useDeferredValue(useTypedState(props.source, selectDocument));
  const project = deferred.project;
  const settings = project.settings;
  const map = useMemo<OutlinePageMap | null>(
    () =>
      outlineShown
        ? outlineMap(
            project.elements,
            project.outline ?? [],
            settings.page_size,
            settings.element_formats,
            paginationOptions(settings),
          )
        : null,
    [outlineShown, outlineMap, project.elements, project.outline, settings],
  );
  props.mapRef.current = map;
  const scenes = useMemo(
    () => (scenesShown ? documentSceneStatistics(project.elements, settings) : null),
    [scenesShown, project.elements, settings],
  );
  const beatTable = useMemo(() => {
    const table = new Map<string, OutlineBeat>();
    for (const beat of normalizeBeatBoard(project.beat_board).beats) table.set(beat.id, beat);
    return table;
  }, [project.beat_board]);
  const beats = (id: string) => beatTable.get(id);
  const layers = outlineLayerNames(project.outline_layers, project.outline ?? []);
  const caret = useCaret(props.editorRef, props.editorKey, props.caretShown);
  return props.children({ map, scenes, layers, beats, caret, settings });
}

/** `compute` remembering its last result: the same arguments give it again. */
function lastOf<A extends unknown[], R>(compute: (...args: A) => R): (...args: A) => R {
  let last: { args: A; result: R } | null = null;
  return (...args: A) => {
    if (last && last.args.every((arg, i) => arg === args[i])) return last.result;
    last = { args, result: compute(...args) };
    return last.result;
  };
}
