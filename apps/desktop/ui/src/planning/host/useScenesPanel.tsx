// The frame's side of the scenes panel, the scene-number popover and the Scene Numbers dialog:
// the scene list of the open document, the moves and numbers they ask for run as editor
// commands (so the script's Undo takes them back), and the settings go into the document.

import {
  memo,
  useDeferredValue,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
  type RefObject,
} from "react";
import { beatsByScene } from "../../model/beats";
import { normalizeBeatBoard } from "../../model/boardRecords";
import {
  currentSceneIndex,
  sceneNumbers,
  setSceneNumbersCommand,
} from "../../editor/scenes/sceneCommands";
import {
  sceneNumberAnchor,
  type EditSceneNumber,
  type SceneNumberAnchor,
} from "../../editor/scenes/sceneNumberEditing";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../model/document";
import { sceneNumberDisplayOf } from "../../model/pageBands";
import { collectScenes } from "../../model/sceneNumbers";
import { SceneNumberPopover } from "../scenes/SceneNumberPopover";
import { SceneNumbersDialog, type SceneNumbersResult } from "../scenes/SceneNumbersDialog";
import { ScenesPanel, type ScenesPanelProps } from "../scenes/ScenesPanel";
import { useLatest } from "../../kit/useLatest";
import { sameProps } from "../../app/sameProps";
import type { AppStore } from "../../app/appState";
import { selectDocument, useTypedState, type TypedSource } from "../../app/typedState";
import type { WorkspaceState } from "../../app/workspaceState";
import { showBeatsOnBoard } from "../../app/boardShow";
import { createPlanningHandlers } from "./planningHandlers";
import { planOneSceneNumber, planSceneNumbers } from "./sceneNumberActions";

// The scene list is collected afresh for every document; typing outside the headings leaves the
// panel unrendered.
const StableScenesPanel = memo(ScenesPanel, sameProps);

/** The `openDialog` ids of the dialog and of the popover on the scene at the caret. */
const sceneNumberDialogs = { dialog: "sceneNumbers", popover: "sceneNumber" } as const;

/** What the frame gives the scenes panel and the numbering. */
interface ScenesPanelOptions {
  store: AppStore;
  /** The document as typing delivers it, for the panel. */
  source: TypedSource;
  editorRef: RefObject<ScriptEditorHandle | null>;
  workspace: WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  revealElement: (id: string) => void;
}

/** Linked Beat Board beats per scene id. */
export function beatCountsOf(document: BrevaneDocument): Map<string, number> {
  const counts = new Map<string, number>();
  for (const [id, beats] of beatsByScene(normalizeBeatBoard(document.project.beat_board))) {
    counts.set(id, beats.length);
  }
  return counts;
}

/** The scenes panel, the popover, the dialog and the editor's scene-number callback. */
export function useScenesPanel(options: ScenesPanelOptions): {
  scenesPanel: ReactNode;
  sceneNumbers: ReactNode;
  onEditSceneNumber: EditSceneNumber;
} {
  const { store, editorRef, updateWorkspace } = options;
  const latest = useRef(options);
  latest.current = options;
  const [popover, setPopover] = useState<{
    index: number;
    anchor: SceneNumberAnchor | null;
  } | null>(null);
  const status = (statusMessage: string) => store.set({ statusMessage });
  const [handlers] = useState(() =>
    createPlanningHandlers({
      editor: () => latest.current.editorRef.current,
      document: () => store.get().document,
      updateDocument: (change) => store.updateDocument(change),
      outlineMap: () => null,
      history: { record: () => {}, recordOther: () => {}, forgetOther: () => {} },
      view: () => "script",
      status,
      showBeats: (ids) => showBeatsOnBoard(updateWorkspace, ids),
      openNavigatorAt: () => {},
      jumpToElement: () => {},
      revealElement: (id) => latest.current.revealElement(id),
      laneAtPoint: () => null,
      setDropPreview: () => {},
    }),
  );

  const shown = options.workspace.scenesPanel && options.workspace.view === "script";

  const view = () => editorRef.current?.view() ?? null;

  /** Numbers scene `position` (null removes its number) as one editor step. */
  const renumber = (position: number, number: string | null) => {
    const editorView = view();
    if (!editorView) return;
    const document = store.get().document;
    const auto = document.project.settings.auto_scene_numbers === true;
    const stored = sceneNumbers(editorView.state);
    const listed = collectScenes(document.project.elements, auto)[position];
    const plan = planOneSceneNumber(
      position,
      number,
      stored[position] ?? null,
      listed?.number ?? null,
      auto,
    );
    if (!plan) return;
    const numbers: (string | null | undefined)[] = stored.map(() => undefined);
    numbers[position] = plan.number;
    setSceneNumbersCommand(numbers)(editorView.state, editorView.dispatch);
    status(plan.status);
  };

  const apply = (result: SceneNumbersResult) => {
    store.set({ openDialog: null });
    const editorView = view();
    const settings = store.get().document.project.settings;
    const stored = editorView ? sceneNumbers(editorView.state) : [];
    const plan = planSceneNumbers(result, stored, settings, sceneNumberDisplayOf(settings));
    if (plan.settings !== settings) {
      store.updateDocument((current) => ({
        ...current,
        project: { ...current.project, settings: plan.settings },
      }));
    }
    if (plan.numbers && editorView) {
      setSceneNumbersCommand(plan.numbers)(editorView.state, editorView.dispatch);
    }
    status(plan.status);
    requestAnimationFrame(() => editorRef.current?.focus());
  };

  // The ribbon asks for the popover on the scene at the caret.
  const { openDialog } = store.get();
  useEffect(() => {
    if (openDialog !== sceneNumberDialogs.popover) return;
    store.set({ openDialog: null });
    updateWorkspace((current) =>
      current.view === "script" ? current : { ...current, view: "script" },
    );
    const editorView = view();
    const index = editorView ? currentSceneIndex(editorView.state) : -1;
    if (!editorView || index < 0) {
      status("Put the cursor in a scene to change its number.");
      return;
    }
    setPopover({ index, anchor: sceneNumberAnchor(editorView, index) });
    // oxlint-disable-next-line react/exhaustive-deps -- runs on the ribbon's ask; the rest stay the frame's own
  }, [openDialog]);

  // The panel's callbacks stay the same functions, so that its memo holds while typing.
  const latestRenumber = useLatest(renumber);
  const [onRenumber] = useState(
    () => (position: number, number: string | null) => latestRenumber.current(position, number),
  );
  // Read as the frame renders: it renders for every change while the Scene Numbers dialog is
  // open, and the popover is drawn once, as it opens, over a script nobody types into.
  const document = store.get().document;
  const scenesPanel = shown ? (
    <LiveScenesPanel
      source={options.source}
      onJump={options.revealElement}
      onMove={handlers.moveSceneTo}
      onRenumber={onRenumber}
      onShowBeats={handlers.showBeatsOfScene}
    />
  ) : null;

  let popoverScene = null;
  if (popover) {
    const all = collectScenes(
      document.project.elements,
      document.project.settings.auto_scene_numbers === true,
    );
    popoverScene = all[popover.index] ?? null;
  }
  const currentScene = () => {
    const editorView = view();
    return editorView ? currentSceneIndex(editorView.state) : -1;
  };

  const sceneNumbersElement = (
    <>
      {openDialog === sceneNumberDialogs.dialog && (
        <SceneNumbersDialog
          display={sceneNumberDisplayOf(document.project.settings)}
          automatic={document.project.settings.auto_scene_numbers === true}
          currentScene={currentScene()}
          onApply={apply}
          onClose={() => store.set({ openDialog: null })}
        />
      )}
      {popover && popoverScene && (
        <SceneNumberPopover
          label={popoverScene.label}
          number={popoverScene.number ?? ""}
          anchor={popover.anchor}
          onCommit={(number) => renumber(popover.index, number)}
          onClose={() => {
            setPopover(null);
            editorRef.current?.focus();
          }}
        />
      )}
    </>
  );

  return {
    scenesPanel,
    sceneNumbers: sceneNumbersElement,
    onEditSceneNumber: (index, anchor) => setPopover({ index, anchor }),
  };
}

/** The scenes panel following the typing: it renders again when a scene or its beats change. */
function LiveScenesPanel({
  source,
  ...callbacks
}: { source: TypedSource } & Omit<ScenesPanelProps, "scenes" | "beatCounts">) {
  const deferred = useDeferredValue(useTypedState(source, selectDocument));
  const project = deferred.project;
  const automatic = project.settings.auto_scene_numbers === true;
  const scenes = useMemo(
    () => collectScenes(project.elements, automatic),
    [project.elements, automatic],
  );
  // oxlint-disable-next-line react/exhaustive-deps -- only the beat board is read
  const beatCounts = useMemo(() => beatCountsOf(deferred), [deferred.project.beat_board]);
  return <StableScenesPanel {...callbacks} scenes={scenes} beatCounts={beatCounts} />;
}
