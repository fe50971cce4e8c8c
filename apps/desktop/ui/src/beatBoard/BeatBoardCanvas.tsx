/**
 * The Beat Board view: an endless, zoomable canvas of beats, groups and connections, with its
 * toolbar, scenes list, details panel, menus and dialogs. It changes nothing itself: every edit
 * is a function from board to board handed to the host, passed through the structure reflow.
 */

import {
  useCallback,
  useEffect,
  useImperativeHandle,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
  type Ref,
} from "react";
import type { Beat } from "../model/document";
import type { NormalBeatBoard } from "../model/boardRecords";
import { emptyBeatFilter, type BeatFilter } from "./model/filter";
import { boundingRect, type BoardRect } from "../model/boardRects";
import { reflowStructures } from "./model/reflow";
import { beatTitleId, type RemoteWriter } from "./BeatCard";
import { BoardInspector } from "./BoardInspector";
import { BoardToolbar, type ToolbarMenu } from "./BoardToolbar";
import { BoardWorld } from "./BoardWorld";
import { BoardDragMarks } from "./BoardDragMarks";
import {
  memoryBoardStorage,
  readBoardPrefs,
  writeBoardPrefs,
  type BoardPrefs,
  type BoardStorage,
} from "./boardPrefs";
import {
  sceneName,
  type BeatOutlineChange,
  type BeatOutlinePlace,
  type BoardScene,
} from "./boardTexts";
import {
  centreOn,
  fitView,
  gridTile,
  initialView,
  rectVisible,
  zoomAbout,
  type BoardView,
} from "./boardView";
import { ScenesList } from "./ScenesList";
import { BoardEmptyCard } from "./BoardEmptyCard";
import { useBoardDerived } from "./useBoardDerived";
import { boardKey, inField } from "./boardKeys";
import { tabTarget } from "./boardTabOrder";
import { focusAfter } from "../kit/focusReturn";
import { withPending } from "./pendingBeat";
import { useBoardWheel, useViewportSize } from "./useBoardViewport";
import "./beatBoard.css";
import { StepInfoPopover } from "./StepInfoPopover";
import { StructuresDialog } from "./StructuresDialog";
import {
  boardCommands,
  linkBeatsToScene,
  nudge,
  placeStructureOnBoard,
  type CommandContext,
} from "./useBoardCommands";
import { useBoardPictures } from "./useBoardPictures";
import { useBoardContextMenu } from "./useBoardContextMenu";
import { useBoardEditing } from "./useBoardEditing";
import { useBoardPointer } from "./useBoardPointer";
import { endSentence } from "../model/sentences";

interface BeatBoardViewProps {
  board: NormalBeatBoard;
  scenes: readonly BoardScene[];
  characters: readonly string[];
  scenesOpen: boolean;
  savedViewport?: () => BoardView | undefined;
  onViewportChange?: (view: BoardView) => void;
  onChange: (change: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => void;
  onUndo: () => void;
  onRedo: () => void;
  onJumpToScene: (sceneId: string) => void;
  onSendToScript: (beatId: string) => void;
  onBack: () => void;
  onStatus: (message: string) => void;
  onSelectionChange?: (ids: readonly string[]) => void;
  remoteSelections?: ReadonlyMap<string, readonly RemoteWriter[]>;
  beatOutline?: ReadonlyMap<string, BeatOutlinePlace>;
  outlineLayers?: readonly string[];
  onBeatOutlineChange?: (beatId: string, change: BeatOutlineChange) => void;
  onOutlineHover?: (beatId: string | null, x: number, y: number) => void;
  onDropOnOutline?: (beatId: string, x: number, y: number) => boolean;
  outlineOpen?: boolean;
  onToggleOutline?: () => void;
  /** The host's local storage for the board's preferences and last structure. */
  storage?: BoardStorage;
  handle?: Ref<BeatBoardHandle>;
}

/** What the frame may ask of the view. */
export interface BeatBoardHandle {
  selectAll(): void;
  showBeats(ids: readonly string[]): void;
}

const noRemote: ReadonlyMap<string, readonly RemoteWriter[]> = new Map();

export function BeatBoardView(props: BeatBoardViewProps) {
  const { board, scenes } = props;
  const [fallbackStorage] = useState(memoryBoardStorage);
  const storage = props.storage ?? fallbackStorage;
  const viewportRef = useRef<HTMLDivElement>(null);
  const sizeRef = useRef({ width: 1, height: 1 });
  const saved = useRef(props.savedViewport?.());
  const [view, setViewState] = useState<BoardView>(() => saved.current ?? initialView);
  const [rawSelection, setRawSelection] = useState<string[]>([]);
  const [prefs, setPrefs] = useState<BoardPrefs>(() => readBoardPrefs(storage));
  const [filter, setFilter] = useState<BeatFilter>(emptyBeatFilter);
  const [menu, setMenu] = useState<ToolbarMenu>(null);
  const [structuresOpen, setStructuresOpen] = useState(false);
  const [popover, setPopover] = useState<string | null>(null);
  const [spaceHeld, setSpaceHeld] = useState(false);
  const [activeScene, setActiveScene] = useState<string | null>(null);

  const ids = useMemo(
    () => new Set([...board.beats, ...board.groups, ...board.connections].map((item) => item.id)),
    [board],
  );
  const selection = useMemo(() => {
    const kept = rawSelection.filter((id) => ids.has(id));
    return kept.length === rawSelection.length ? rawSelection : kept;
  }, [rawSelection, ids]);
  const selectionSet = useMemo(() => new Set(selection), [selection]);
  const onSelectionChange = props.onSelectionChange;
  useEffect(() => {
    onSelectionChange?.(selection);
  }, [selection, onSelectionChange]);

  const onViewportChange = props.onViewportChange;
  useEffect(() => {
    onViewportChange?.(view);
  }, [view, onViewportChange]);

  const { scenesById, membership, tags, byScene, matching, chips, goalChips } = useBoardDerived(
    board,
    scenes,
    filter,
    props.beatOutline,
  );

  const setView = useCallback((next: BoardView) => setViewState(next), []);
  const onChange = props.onChange;
  const change = useCallback(
    (f: (b: NormalBeatBoard) => NormalBeatBoard, key?: string) =>
      onChange((b) => {
        const next = f(b);
        return next === b ? b : reflowStructures(b, next);
      }, key),
    [onChange],
  );
  const focusViewport = () => viewportRef.current?.focus({ preventScroll: true });

  const { pending, editing, setEditing, startPending, commits } = useBoardEditing({
    board,
    snapToGrid: prefs.snapToGrid,
    change,
    setSelection: setRawSelection,
    focusViewport,
  });

  // The board as drawn: with the pending beat, and inside a step the step grown and reflowed.
  const shown = useMemo(() => {
    if (!pending) return board;
    const added = withPending(board, pending);
    return pending.step ? reflowStructures(board, added) : added;
  }, [board, pending]);

  const togglePref = (name: keyof BoardPrefs) => {
    const next = { ...prefs, [name]: !prefs[name] };
    setPrefs(next);
    writeBoardPrefs(storage, next);
  };

  const linkToScene = (beats: string[], sceneId: string) => {
    change((b) => linkBeatsToScene(b, beats, sceneId));
    const scene = scenesById.get(sceneId);
    const name = scene ? sceneName(scene) : "the scene";
    props.onStatus(
      endSentence(
        beats.length === 1
          ? `Linked the beat to ${name}`
          : `Linked ${beats.length} beats to ${name}`,
      ),
    );
  };

  const pictures = useBoardPictures({ board, selection, change, status: props.onStatus });

  const context = (): CommandContext => ({
    board,
    view,
    size: sizeRef.current,
    selection,
    scenesById,
    change,
    setView,
    setSelection: setRawSelection,
    setEditing,
    startPending,
    status: props.onStatus,
    openStructures: () => {
      setMenu(null);
      setStructuresOpen(true);
    },
    choosePicture: pictures.choosePicture,
    togglePref,
    toggleAbout: (groupId) => setPopover((open) => (open === groupId ? null : groupId)),
    onJumpToScene: props.onJumpToScene,
    onSendToScript: props.onSendToScript,
  });
  const contextRef = useRef(context);
  contextRef.current = context;
  const [commands] = useState(() => boardCommands(() => contextRef.current()));

  const fit = (target: BoardRect | undefined, largest: number) => {
    if (target) setView(fitView(target, sizeRef.current, largest));
  };
  // Selects the beats and fits the view to them, never zooming in past 100 %.
  const showBeatList = (beats: readonly Beat[]) => {
    setRawSelection(beats.map((b) => b.id));
    fit(boundingRect(beats), 1);
  };
  useImperativeHandle(props.handle, () => ({
    selectAll: () => setRawSelection(board.beats.map((b) => b.id)),
    showBeats: (list) => showBeatList(board.beats.filter((b) => list.includes(b.id))),
  }));

  const showSceneBeats = (sceneId: string) => {
    setActiveScene(sceneId);
    const linked = byScene.get(sceneId) ?? [];
    if (linked.length === 0) {
      const scene = scenesById.get(sceneId);
      props.onStatus(
        `No beats are linked to ${scene ? sceneName(scene) : "this scene"} yet. Drag a beat onto it to link them.`,
      );
      setRawSelection([]);
      return;
    }
    showBeatList(linked);
  };

  const pointer = useBoardPointer(() => ({
    board,
    view,
    selection,
    snapToGrid: prefs.snapToGrid,
    spaceHeld,
    viewport: viewportRef.current,
    setView,
    setSelection: setRawSelection,
    change,
    startPending,
    editItem: (id, part) => setEditing({ id, part }),
    openInspector: () => {
      if (!prefs.inspectorOpen) togglePref("inspectorOpen");
    },
    clearActiveScene: () => setActiveScene(null),
    linkToScene,
    onOutlineHover: props.onOutlineHover,
    onDropOnOutline: props.onDropOnOutline,
  }));

  // Size, the first fit (unless a saved view comes back), focus, the wheel and Space.
  useViewportSize(
    viewportRef,
    sizeRef,
    () => (saved.current ? undefined : boundingRect([...board.beats, ...board.groups])),
    setViewState,
  );
  useBoardWheel(viewportRef, view, sizeRef, setViewState, setSpaceHeld);

  const zoomBy = (factor: number) => setView(zoomAbout(view, factor, sizeRef.current));

  // Tab picks the next beat; past the last one focus leaves the canvas, skipping the cards' chips.
  const tabToBeat = (e: KeyboardEvent<HTMLDivElement>) => {
    const beats = matching ? board.beats.filter((beat) => matching.has(beat.id)) : board.beats;
    const next = tabTarget(beats, selection, e.shiftKey);
    if (next) {
      setRawSelection([next.id]);
      if (!rectVisible(view, next, sizeRef.current)) setView(centreOn(view, next, sizeRef.current));
    } else if (e.shiftKey || !focusAfter(e.currentTarget)) return;
    e.preventDefault();
  };

  const onKeyDown = (e: KeyboardEvent<HTMLDivElement>) => {
    if (inField(e.target)) return;
    // A control on a card (a scene chip) or in a popover keeps its own keys: Enter presses it.
    if (e.target !== e.currentTarget) return;
    if (e.key === "Tab" && !e.ctrlKey && !e.altKey && !e.metaKey) return tabToBeat(e);
    const handled = boardKey(e, {
      board,
      selection,
      snapToGrid: prefs.snapToGrid,
      commands,
      onUndo: props.onUndo,
      onRedo: props.onRedo,
      zoomBy,
      holdSpace: () => setSpaceHeld(true),
      escape: () => {
        setRawSelection([]);
        setMenu(null);
      },
      nudge: (dx, dy) => nudge(context(), dx, dy),
    });
    if (handled) e.preventDefault();
  };

  const contextMenu = useBoardContextMenu({
    board,
    view,
    selection,
    prefs,
    scenesById,
    commands,
    viewport: viewportRef,
    setSelection: setRawSelection,
    closeToolbarMenu: () => setMenu(null),
    focusViewport,
  });

  const { beatOutline, outlineLayers, onBeatOutlineChange } = props;
  const outline = useMemo(
    () =>
      onBeatOutlineChange && selection.length === 1
        ? {
            place: beatOutline?.get(selection[0]!),
            layers: outlineLayers ?? [],
            onChange: onBeatOutlineChange,
          }
        : undefined,
    [beatOutline, outlineLayers, onBeatOutlineChange, selection],
  );
  const empty = board.beats.length === 0 && board.groups.length === 0 && !pending;
  const onlyConnections =
    selection.length > 0 && selection.every((id) => board.connections.some((c) => c.id === id));
  const tile = gridTile(view.zoom);
  const popoverGroup = popover ? board.groups.find((g) => g.id === popover) : undefined;
  const columns = [
    props.scenesOpen ? "200px" : "",
    "minmax(0, 1fr)",
    prefs.inspectorOpen ? "300px" : "",
  ]
    .filter(Boolean)
    .join(" ");

  return (
    <div className="beat-board">
      <BoardToolbar
        board={board}
        filter={filter}
        matching={matching?.size ?? board.beats.length}
        prefs={prefs}
        zoom={view.zoom}
        menu={menu}
        characters={props.characters}
        tags={tags}
        outlineOpen={props.outlineOpen}
        onToggleOutline={props.onToggleOutline}
        commands={commands}
        onBack={props.onBack}
        onMenu={setMenu}
        onFilter={setFilter}
        onZoomBy={zoomBy}
      />
      <div className="beat-board__columns" style={{ gridTemplateColumns: columns }}>
        {props.scenesOpen && (
          <ScenesList
            scenes={scenes}
            beatsByScene={byScene}
            sceneOver={pointer.preview.sceneOver}
            activeScene={activeScene}
            onShowBeats={showSceneBeats}
            onOpenScene={props.onJumpToScene}
          />
        )}
        <div
          ref={viewportRef}
          className={[
            "beat-board__viewport",
            prefs.showGrid ? "has-grid" : "",
            spaceHeld ? "is-space-pan" : "",
            pointer.preview.drawing ? "is-connecting" : "",
          ]
            .filter(Boolean)
            .join(" ")}
          style={
            prefs.showGrid
              ? {
                  backgroundSize: `${tile}px ${tile}px`,
                  backgroundPosition: `${view.x}px ${view.y}px`,
                }
              : undefined
          }
          tabIndex={0}
          role="application"
          aria-label="Beat Board canvas. Double-click to add a beat."
          aria-roledescription="canvas"
          aria-activedescendant={
            selection.length === 1 && board.beats.some((beat) => beat.id === selection[0])
              ? beatTitleId(selection[0]!)
              : undefined
          }
          onKeyDown={onKeyDown}
          onPaste={pictures.onPaste}
          onContextMenu={contextMenu.onContextMenu}
          {...pointer.handlers}
        >
          <div
            className="beat-board__world"
            style={
              {
                transform: `translate(${view.x}px, ${view.y}px) scale(${view.zoom})`,
                // Marks that must stay the same width on screen at any zoom divide by it.
                "--board-zoom": view.zoom,
              } as CSSProperties
            }
          >
            <BoardWorld
              board={shown}
              rects={pointer.preview.rects}
              selection={selectionSet}
              matching={matching}
              filterGroup={filter.groupId}
              editing={editing}
              pendingId={pending?.beat.id ?? null}
              target={pointer.preview.target}
              drawing={pointer.preview.drawing}
              chips={chips}
              goalChips={goalChips}
              remote={props.remoteSelections ?? noRemote}
              popover={popover}
              onCommitTitle={commits.onCommitTitle}
              onCommitBody={commits.onCommitBody}
              onCommitName={commits.onCommitName}
              onOpenScene={commands.openLinkedScene}
              onAddToStep={commands.addBeatToStep}
              onToggleAbout={commands.openAbout}
            />
            <BoardDragMarks
              guides={pointer.preview.guides}
              marquee={pointer.preview.marquee}
              zoom={view.zoom}
            />
          </div>
          {empty && (
            <BoardEmptyCard
              onAddBeat={() => commands.newBeatAt()}
              onStructures={() => setStructuresOpen(true)}
            />
          )}
          {onlyConnections && !prefs.inspectorOpen && (
            <p className="beat-board__hint">Press Delete to remove the connection.</p>
          )}
          {popoverGroup && (
            <StepInfoPopover
              group={popoverGroup}
              view={view}
              onAddBeat={() => {
                setPopover(null);
                commands.addBeatToStep(popoverGroup.id);
              }}
              onClose={() => setPopover(null)}
            />
          )}
        </div>
        {prefs.inspectorOpen && (
          <BoardInspector
            board={board}
            selection={selection}
            scenes={scenes}
            scenesById={scenesById}
            characters={props.characters}
            tags={tags}
            membership={membership}
            matching={matching?.size ?? null}
            outline={outline}
            commands={commands}
            change={change}
            onJumpToScene={props.onJumpToScene}
          />
        )}
      </div>
      {pictures.chooser}
      {contextMenu.menu}
      {structuresOpen && (
        <StructuresDialog
          storage={storage}
          onClose={() => setStructuresOpen(false)}
          onAdd={(template) => {
            setStructuresOpen(false);
            placeStructureOnBoard(context(), template);
            focusViewport();
          }}
        />
      )}
    </div>
  );
}
