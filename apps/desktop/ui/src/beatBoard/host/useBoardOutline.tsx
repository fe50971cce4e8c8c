/**
 * The outline under the Beat Board: the outline page map of the open document while the board
 * shows, the beats' places on it (layer, level, page goal and the pages their scenes fill), the
 * outline editor with its drop preview, and the board's callbacks that put beats on it.
 */

import { useMemo, useRef, useState, type ReactNode, type RefObject } from "react";
import type { BeatOutlinePlace } from "../boardTexts";
import type { NormalBeatBoard } from "../../model/boardRecords";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../model/document";
import { paginationOptions } from "../../model/pageBands";
import {
  loadNavigatorPrefs,
  outlineLaneAtPoint,
  outlineLaneEdits,
  OutlineLanes,
  outlineLayerNames,
  outlinePageMap,
  saveNavigatorPrefs,
  type OutlineBeat,
  type OutlineDropPreview,
  type OutlinePageMap,
  type PlanningHandlers,
  type PlanningHost,
} from "../../planning";

/** What the outline side of the board reads. */
interface BoardOutlineOptions {
  document: BrevaneDocument;
  board: NormalBeatBoard;
  /** The board's selection as the board last reported it. */
  selection: readonly string[];
  editorRef: RefObject<ScriptEditorHandle | null>;
  onTargetLength: () => void;
  /** Shows element `index` in the script. */
  jumpToElement: (index: number) => void;
}

/** The parts of the planning host that the outline under the board supplies. */
type BoardOutlineHost = Pick<PlanningHost, "outlineMap" | "laneAtPoint" | "setDropPreview">;

/** The outline under the board, wired to `handlers` once they exist. */
export function useBoardOutline(options: BoardOutlineOptions) {
  const project = options.document.project;
  const settings = project.settings;
  const [open, setOpen] = useState(() => loadNavigatorPrefs().boardBar);
  const [dropPreview, setDropPreview] = useState<OutlineDropPreview | null>(null);
  const lanesRef = useRef<HTMLDivElement>(null);

  const map = useMemo<OutlinePageMap>(
    () =>
      outlinePageMap(
        project.elements,
        project.outline ?? [],
        settings.page_size,
        settings.element_formats,
        paginationOptions(settings),
      ),
    [project.elements, project.outline, settings],
  );
  const mapRef = useRef(map);
  mapRef.current = map;
  const openRef = useRef(open);
  openRef.current = open;

  const [host] = useState<BoardOutlineHost>(() => ({
    outlineMap: () => mapRef.current,
    laneAtPoint: (x, y) =>
      openRef.current && lanesRef.current ? outlineLaneAtPoint(lanesRef.current, x, y) : null,
    setDropPreview,
  }));

  const layers = useMemo(
    () => outlineLayerNames(project.outline_layers, project.outline ?? []),
    [project.outline_layers, project.outline],
  );
  const beatOutline = useMemo(() => {
    const places = new Map<string, BeatOutlinePlace>();
    for (const row of map.rows) {
      const { item } = row;
      if (!item.beat_id || places.has(item.beat_id)) continue;
      const place: BeatOutlinePlace = { layer: layers[item.level - 1] ?? "", level: item.level };
      if (item.goal) place.goal = { from: item.goal.from, to: item.goal.to };
      if (!row.planned) place.written = { from: row.from, to: row.to };
      places.set(item.beat_id, place);
    }
    return places;
  }, [map, layers]);
  const beatTable = useMemo(
    () => new Map<string, OutlineBeat>(options.board.beats.map((beat) => [beat.id, beat])),
    [options.board.beats],
  );

  const toggle = () => {
    const next = !openRef.current;
    setOpen(next);
    setDropPreview(null);
    saveNavigatorPrefs({ boardBar: next });
  };

  /** The outline editor under the board while it is open; null otherwise. */
  const lanes = (handlers: PlanningHandlers, showBeat: (beatId: string) => void): ReactNode => {
    if (!open) return null;
    const selected = new Set(options.selection);
    const selectedId =
      (project.outline ?? []).find((item) => item.beat_id && selected.has(item.beat_id))?.id ??
      null;
    const caret = options.editorRef.current?.view()?.state.selection.$head.index(0) ?? -1;
    return (
      <div className="board-outline" ref={lanesRef}>
        <OutlineLanes
          {...outlineLaneEdits(handlers)}
          layout={map}
          layers={layers}
          beats={(id) => beatTable.get(id)}
          caretElement={caret}
          selectedId={selectedId}
          dropPreview={dropPreview}
          targetPages={settings.target_pages ?? 30}
          onTargetLength={options.onTargetLength}
          onShowBeat={showBeat}
          onJumpElement={options.jumpToElement}
          onActivateItem={(item) => {
            if (item.beat_id && beatTable.has(item.beat_id)) showBeat(item.beat_id);
          }}
          onClose={toggle}
        />
      </div>
    );
  };

  return { open, toggle, host, layers, beatOutline, lanes };
}
