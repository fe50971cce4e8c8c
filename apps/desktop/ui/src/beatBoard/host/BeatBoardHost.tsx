/**
 * The application frame's side of the Beat Board view: the normalised board of the open
 * document, its changes recorded in the frame's undo history, the script's scenes and character
 * names, the view kept for the run, the send-to-script dialog, the outline under the board and
 * the beats other views ask it to show.
 */

import { useEffect, useMemo, useRef, useState, type RefObject } from "react";
import type { RemoteWriter } from "../BeatCard";
import { BeatBoardView, type BeatBoardHandle } from "../BeatBoardCanvas";
import type { BoardStorage } from "../boardPrefs";
import type { BoardScene } from "../boardTexts";
import type { BoardView } from "../boardView";
import { normalizeBeatBoard } from "../../model/boardRecords";
import { boardCharacterNames } from "../model/filter";
import { SendBeatDialog } from "../SendBeatDialog";
import { uniqueLocations } from "../../editor/autocomplete/headings";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../model/document";
import { collectScenes } from "../../model/sceneNumbers";
import type { AppStore } from "../../app/appState";
import { createPlanningHandlers } from "../../planning";
import { readStoredText, storageKeys, writeStoredText } from "../../app/storage";
import type { AppUndo } from "../../app/undo/useAppUndo";
import { showScript, type WorkspaceState } from "../../app/workspaceState";
import { onBeatsToShow, takeBeatsToShow } from "../../app/boardShow";
import { createBoardChanges } from "./boardChanges";
import { useBoardOutline } from "./useBoardOutline";
import "./boardHost.css";

/** The board's two local-storage keys through the frame's guarded storage. */
const boardStorage: BoardStorage = {
  read: (key) =>
    readStoredText(
      key === storageKeys.beatBoardPrefs
        ? storageKeys.beatBoardPrefs
        : storageKeys.beatBoardStructure,
    ),
  write: (key, text) =>
    writeStoredText(
      key === storageKeys.beatBoardPrefs
        ? storageKeys.beatBoardPrefs
        : storageKeys.beatBoardStructure,
      text,
    ),
};

/** The view of the board, kept in memory for the run. */
let savedView: BoardView | undefined;

/** Other writers' selections: none while no one writes along. */
const noRemoteSelections: ReadonlyMap<string, readonly RemoteWriter[]> = new Map();

interface BeatBoardHostProps {
  store: AppStore;
  document: BrevaneDocument;
  workspace: WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  appUndo: AppUndo;
  editorRef: RefObject<ScriptEditorHandle | null>;
  /** Shows the script with the element revealed and selected. */
  revealElement: (id: string) => void;
  /** The view's handle, for the ribbon's Select All and for showing beats. */
  handle?: RefObject<BeatBoardHandle | null>;
  /** Other writers' selected beats, by beat id. */
  remoteSelections?: ReadonlyMap<string, readonly RemoteWriter[]>;
  /** Told the selected beats whenever they change (the writer's presence). */
  onSelectionChange?: (ids: readonly string[]) => void;
}

export function BeatBoardHost(props: BeatBoardHostProps) {
  const { store, document, updateWorkspace, appUndo } = props;
  const project = document.project;
  const board = useMemo(() => normalizeBeatBoard(project.beat_board), [project.beat_board]);
  const status = (statusMessage: string) => store.set({ statusMessage });
  const latest = useRef(props);
  latest.current = props;
  const ownHandle = useRef<BeatBoardHandle>(null);
  const handle = props.handle ?? ownHandle;
  // The script shows first; the editor then selects the element.
  const jump = (id: string) => {
    updateWorkspace((current) =>
      current.view === "script" ? current : { ...current, view: "script" },
    );
    requestAnimationFrame(() => latest.current.revealElement(id));
  };
  const jumpRef = useRef(jump);
  jumpRef.current = jump;
  const jumpToElement = (index: number) => {
    const element = store.get().document.project.elements[index];
    if (element) jump(element.id);
  };
  const [selection, setSelection] = useState<readonly string[]>([]);
  const onSelectionChange = props.onSelectionChange;
  useEffect(() => onSelectionChange?.(selection), [selection, onSelectionChange]);
  const outline = useBoardOutline({
    document,
    board,
    selection,
    editorRef: props.editorRef,
    onTargetLength: () => store.set({ openDialog: "targetLength" }),
    jumpToElement,
  });
  const [{ handlers, changes }] = useState(() => {
    const host = {
      editor: () => latest.current.editorRef.current,
      document: () => store.get().document,
      updateDocument: (change: (document: BrevaneDocument) => BrevaneDocument) =>
        store.updateDocument(change),
      history: appUndo.history,
      view: () => "beatBoard",
      status: (statusMessage: string) => store.set({ statusMessage }),
      showBeats: (ids: readonly string[]) => handle.current?.showBeats(ids),
      openNavigatorAt: () => undefined,
      jumpToElement: (index: number) => jumpToElement(index),
      revealElement: (id: string) => jumpRef.current(id),
      ...outline.host,
    };
    return { handlers: createPlanningHandlers(host), changes: createBoardChanges(host) };
  });
  const [sending, setSending] = useState<string | null>(null);

  // Beats another view asked for are shown once the board is open, and whenever asked again.
  useEffect(() => {
    const show = () => {
      const ids = takeBeatsToShow();
      if (ids) handle.current?.showBeats(ids);
    };
    show();
    return onBeatsToShow(show);
  }, [handle]);

  const scenes = useMemo<BoardScene[]>(
    () =>
      collectScenes(project.elements, project.settings.auto_scene_numbers === true).map(
        (scene, i) => ({
          id: scene.id,
          label: scene.label,
          ...(scene.number !== undefined && { number: scene.number }),
          position: i + 1,
        }),
      ),
    [project.elements, project.settings.auto_scene_numbers],
  );
  const characters = useMemo(
    () => boardCharacterNames(board, project.elements),
    [board, project.elements],
  );

  const sendBeat = sending ? board.beats.find((b) => b.id === sending) : undefined;
  const elements = project.elements;
  const lanes = outline.lanes(handlers, handlers.onShowBeat);
  return (
    <main
      className={
        lanes
          ? "workspace workspace--beat-board workspace--board-outline"
          : "workspace workspace--beat-board"
      }
    >
      <BeatBoardView
        board={board}
        scenes={scenes}
        characters={characters}
        scenesOpen={props.workspace.scenesPanel}
        savedViewport={() => savedView}
        onViewportChange={(view) => (savedView = view)}
        onChange={changes.changeBoard}
        onUndo={() => appUndo.boardUndoRedo("undo")}
        onRedo={() => appUndo.boardUndoRedo("redo")}
        onJumpToScene={jump}
        onSendToScript={setSending}
        onBack={() => updateWorkspace(showScript)}
        onStatus={status}
        onSelectionChange={setSelection}
        remoteSelections={props.remoteSelections ?? noRemoteSelections}
        beatOutline={outline.beatOutline}
        outlineLayers={outline.layers}
        onBeatOutlineChange={handlers.onBeatOutlineChange}
        {...(lanes && {
          onOutlineHover: handlers.onOutlineHover,
          onDropOnOutline: handlers.onDropOnOutline,
        })}
        outlineOpen={outline.open}
        onToggleOutline={outline.toggle}
        storage={boardStorage}
        handle={handle}
      />
      {lanes}
      {sendBeat && (
        <SendBeatDialog
          beat={sendBeat}
          scenes={scenes}
          suggested={changes.suggestedSceneFor(sendBeat.id)}
          scriptEmpty={elements.length === 0 || (elements.length === 1 && elements[0]!.text === "")}
          locations={uniqueLocations(
            elements.filter((e) => e.type === "scene_heading").map((e) => e.text),
          )}
          onClose={() => setSending(null)}
          onSend={(request) => {
            setSending(null);
            changes.sendBeatToScript(sendBeat.id, {
              heading: request.heading,
              before: request.before,
              ...(request.action && { action: request.action }),
              goToScene: request.goToScene,
            });
          }}
        />
      )}
    </main>
  );
}
