// The outline editor: the outline's layers as lanes of item bars against a ruler of pages, with
// the script's scenes under them. Bars are dragged, stretched, renamed and opened; every change
// is a callback, and the zoom and the menus live in their own hooks.

import { useRef, useState, type KeyboardEvent, type PointerEvent } from "react";
import { ContextMenu } from "../../kit/ContextMenu";
import type { OutlineItem, PageGoal } from "../../model/document";
import { InlineRenameInput } from "./InlineRenameInput";
import type { OutlinePageMap, OutlineRow, OutlineScene } from "./outlinePageMap";
import { formatPageLength } from "../../model/pageSpans";
import {
  outlineColorCss,
  outlineItemColor,
  outlineItemTitle,
  type OutlineBeatLookup,
} from "./outlinePlacement";
import {
  dragThreshold,
  draggedSpan,
  itemBarSpan,
  itemSpanText,
  maxScale,
  outlineLaneAtPoint,
  rulerLabelStep,
  type DragMode,
} from "./outlineLanesGeometry";
import { OutlineScenePopup } from "./OutlineScenePopup";
import { useOutlineMenus, type Renaming } from "./useOutlineMenus";
import { useOutlineZoom } from "./useOutlineZoom";
import "../planning.css";

/** Where a beat dragged over the lanes would land. */
export interface OutlineDropPreview {
  level: number;
  from: number;
  to: number;
  title: string;
}

/** Props of `OutlineLanes`. */
export interface OutlineLanesProps {
  layout: OutlinePageMap;
  layers: readonly string[];
  beats: OutlineBeatLookup;
  caretElement: number;
  selectedId?: string | null;
  dropPreview?: OutlineDropPreview | null;
  targetPages: number;
  onTargetLength: () => void;
  onAddItem: (level: number, page: number) => string | null;
  onPlaceItem: (id: string, place: { level: number; from: number; to: number }) => void;
  onRenameItem: (item: OutlineItem, title: string) => void;
  onColorItem: (id: string, color: string | null) => void;
  onRemoveGoal: (id: string) => void;
  onUnlinkBeat: (id: string) => void;
  onDeleteItem: (id: string) => void;
  onAddLayer: () => void;
  onRenameLayer: (level: number, name: string) => void;
  onMoveLayer: (level: number, direction: -1 | 1) => void;
  onDeleteLayer: (level: number) => void;
  onShowBeat?: (beatId: string) => void;
  onJumpElement: (index: number) => void;
  onActivateItem: (item: OutlineItem, row: OutlineRow) => void;
  /** Present in the script view: shows the item in the Navigator. */
  onOpenItem?: (item: OutlineItem) => void;
  onClose: () => void;
}

interface Drag {
  id: string;
  mode: DragMode;
  pointerX: number;
  level: number;
  span: PageGoal;
  moved: boolean;
  preview: { level: number; from: number; to: number } | null;
}

const labelWidth = 116;
const laneHeight = 24;
const gripWidth = 8;

/** The layered outline against a ruler of pages, with the script's scenes under it. */
export function OutlineLanes(props: OutlineLanesProps) {
  const { layout, layers, beats } = props;
  const scroller = useRef<HTMLDivElement>(null);
  const lanesRef = useRef<HTMLDivElement>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const [renaming, setRenaming] = useState<Renaming>(null);
  const [popup, setPopup] = useState<{ scene: OutlineScene; anchor: DOMRect } | null>(null);

  const { pages, fit, scale, x, width, zoomTo } = useOutlineZoom(
    scroller,
    props.targetPages,
    layout,
    drag?.preview?.to ?? 0,
  );
  const { menu, closeMenu, itemMenu, layerMenu } = useOutlineMenus({
    props,
    rename: setRenaming,
    addAt: (level, page) => addAt(level, page),
  });

  const addAt = (level: number, page: number) => {
    const id = props.onAddItem(level, page);
    if (id) setRenaming({ kind: "item", id });
  };

  const onBarPointerDown = (event: PointerEvent<HTMLDivElement>, row: OutlineRow) => {
    if (event.button !== 0 || renaming) return;
    event.stopPropagation();
    const box = event.currentTarget.getBoundingClientRect();
    const offset = event.clientX - box.left;
    const mode: DragMode =
      offset < gripWidth ? "start" : offset > box.width - gripWidth ? "end" : "move";
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setDrag({
      id: row.item.id,
      mode,
      pointerX: event.clientX,
      level: row.item.level,
      span: itemBarSpan(row),
      moved: false,
      preview: null,
    });
  };
  const onBarPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    if (!drag) return;
    const dx = event.clientX - drag.pointerX;
    const lane = lanesRef.current
      ? outlineLaneAtPoint(lanesRef.current, event.clientX, event.clientY)
      : null;
    const otherLane = drag.mode === "move" && lane !== null && lane.level !== drag.level;
    if (!drag.moved && Math.abs(dx) < dragThreshold && !otherLane) return;
    const span = draggedSpan(drag.span, drag.mode, dx / scale);
    const level = drag.mode === "move" && lane ? lane.level : drag.level;
    setDrag({ ...drag, moved: true, preview: { level, ...span } });
  };
  const onBarPointerUp = (row: OutlineRow) => {
    if (!drag) return;
    setDrag(null);
    if (drag.moved && drag.preview) props.onPlaceItem(drag.id, drag.preview);
    else props.onActivateItem(row.item, row);
  };
  const onBarKeyDown = (event: KeyboardEvent<HTMLDivElement>, row: OutlineRow) => {
    if (event.key === "Enter") props.onActivateItem(row.item, row);
    else if (event.key === "F2") setRenaming({ kind: "item", id: row.item.id });
    else if (event.key === "Delete") props.onDeleteItem(row.item.id);
    else if (event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey)) {
      const box = event.currentTarget.getBoundingClientRect();
      itemMenu(row, { x: box.left + 8, y: box.bottom - 8 });
    } else return;
    event.preventDefault();
  };

  const caretPage = layout.pageOf(Math.max(0, props.caretElement));
  const ticks = Array.from({ length: Math.floor(pages) + 1 }, (_, i) => i + 1);
  const step = rulerLabelStep(scale);

  return (
    <section className="outline-lanes" aria-label="Outline editor">
      <div className="outline-lanes__labels" style={{ width: labelWidth }}>
        <div className="outline-lanes__ruler-label">
          <button
            type="button"
            className="outline-lanes__target"
            title="Target length: how long the script should be. Click to change it"
            onClick={props.onTargetLength}
          >
            Target {props.targetPages}
          </button>
          <button
            type="button"
            className="panel-close"
            aria-label="Hide the outline editor"
            onClick={props.onClose}
          >
            ×
          </button>
        </div>
        {layers.map((name, i) => (
          <div
            key={i}
            className="outline-lanes__layer"
            title="Double-click to rename the layer. Right-click for more"
            onDoubleClick={() => setRenaming({ kind: "layer", level: i + 1 })}
            onContextMenu={(event) => {
              event.preventDefault();
              layerMenu(i + 1, { x: event.clientX, y: event.clientY });
            }}
          >
            {renaming?.kind === "layer" && renaming.level === i + 1 ? (
              <InlineRenameInput
                initial={name}
                label="Layer name"
                onCommit={(text) => {
                  setRenaming(null);
                  if (text.trim() !== "") props.onRenameLayer(i + 1, text);
                }}
                onCancel={() => setRenaming(null)}
              />
            ) : (
              name
            )}
          </div>
        ))}
        <div className="outline-lanes__layer outline-lanes__script-label">Script</div>
        <input
          type="range"
          className="outline-lanes__zoom"
          aria-label="Outline zoom"
          min={Math.min(fit, maxScale).toFixed(1)}
          max={maxScale}
          step={0.1}
          value={scale}
          onChange={(event) => zoomTo(Number(event.target.value))}
        />
      </div>
      <div className="outline-lanes__scroller" ref={scroller}>
        <div className="outline-lanes__canvas" style={{ width }} ref={lanesRef}>
          <div className="outline-lanes__ruler">
            {ticks.map((page) => (
              <span
                key={page}
                className={
                  page > layout.endPage ? "outline-lanes__tick is-beyond" : "outline-lanes__tick"
                }
                style={{ left: x(page) }}
              >
                {(page - 1) % step === 0 ? page : ""}
              </span>
            ))}
            <span
              className="outline-lanes__end"
              title="End of the script"
              data-page={layout.endPage}
              style={{ left: x(layout.endPage) }}
            />
            <span
              className="outline-lanes__target-marker"
              title={`Target length: ${props.targetPages} pages`}
              data-page={props.targetPages + 1}
              style={{ left: x(props.targetPages + 1) }}
            />
          </div>
          {layers.map((name, i) => {
            const level = i + 1;
            return (
              <div
                key={i}
                className={
                  scale >= 8 ? "outline-lanes__lane has-page-lines" : "outline-lanes__lane"
                }
                style={{ height: laneHeight, ["--outline-page-width" as string]: `${scale}px` }}
                data-outline-level={level}
                data-outline-scale={scale}
                aria-label={name}
                onDoubleClick={(event) => {
                  if (event.target !== event.currentTarget) return;
                  const lane = outlineLaneAtPoint(
                    event.currentTarget.parentElement!,
                    event.clientX,
                    event.clientY,
                  );
                  if (lane) addAt(level, lane.page);
                }}
                onContextMenu={(event) => {
                  if (event.target !== event.currentTarget) return;
                  event.preventDefault();
                  const lane = outlineLaneAtPoint(
                    event.currentTarget.parentElement!,
                    event.clientX,
                    event.clientY,
                  );
                  layerMenu(level, { x: event.clientX, y: event.clientY }, lane?.page ?? 1);
                }}
              >
                {layout.rows.map((row) => {
                  const dragged = drag?.id === row.item.id && drag.preview ? drag.preview : null;
                  if ((dragged ? dragged.level : row.item.level) !== level) return null;
                  return (
                    <OutlineBar
                      key={row.item.id}
                      row={row}
                      span={dragged ?? itemBarSpan(row)}
                      dragging={dragged !== null}
                      scale={scale}
                      beats={beats}
                      current={props.caretElement >= row.start && props.caretElement < row.end}
                      selected={props.selectedId === row.item.id}
                      renaming={renaming?.kind === "item" && renaming.id === row.item.id}
                      onRename={(title) => {
                        setRenaming(null);
                        const trimmed = title.trim();
                        if (trimmed !== "" && trimmed !== outlineItemTitle(row.item, beats)) {
                          props.onRenameItem(row.item, trimmed);
                        }
                      }}
                      onCancelRename={() => setRenaming(null)}
                      onPointerDown={(event) => onBarPointerDown(event, row)}
                      onPointerMove={onBarPointerMove}
                      onPointerUp={() => onBarPointerUp(row)}
                      onPointerCancel={() => setDrag(null)}
                      onDoubleClick={() => setRenaming({ kind: "item", id: row.item.id })}
                      onKeyDown={(event) => onBarKeyDown(event, row)}
                      onContextMenu={(event) => {
                        event.preventDefault();
                        itemMenu(row, { x: event.clientX, y: event.clientY });
                      }}
                    />
                  );
                })}
                {props.dropPreview?.level === level && (
                  <div
                    className="outline-lanes__drop"
                    style={{
                      left: x(props.dropPreview.from),
                      width: Math.max(6, (props.dropPreview.to - props.dropPreview.from) * scale),
                    }}
                  >
                    {props.dropPreview.title || "Untitled beat"}
                  </div>
                )}
              </div>
            );
          })}
          <div className="outline-lanes__scenes">
            {layout.scenes.map((scene) => {
              const current = props.caretElement >= scene.index && props.caretElement < scene.end;
              return (
                <button
                  key={scene.id}
                  type="button"
                  className={current ? "outline-lanes__scene is-current" : "outline-lanes__scene"}
                  style={{
                    left: x(scene.from),
                    width: Math.max(3, (scene.to - scene.from) * scale),
                  }}
                  title={scene.heading}
                  onClick={(event) => {
                    const anchor = event.currentTarget.getBoundingClientRect();
                    setPopup(popup?.scene.id === scene.id ? null : { scene, anchor });
                  }}
                >
                  {scene.heading}
                </button>
              );
            })}
          </div>
          <span className="outline-lanes__caret" style={{ left: x(caretPage) }} />
        </div>
      </div>
      {menu && <ContextMenu {...menu} onClose={closeMenu} />}
      {popup && (
        <OutlineScenePopup
          scene={popup.scene}
          anchor={popup.anchor}
          onGo={() => {
            setPopup(null);
            props.onJumpElement(popup.scene.index);
          }}
          onClose={() => setPopup(null)}
        />
      )}
    </section>
  );
}

interface OutlineBarProps {
  row: OutlineRow;
  span: PageGoal;
  dragging: boolean;
  scale: number;
  beats: OutlineBeatLookup;
  current: boolean;
  selected: boolean;
  renaming: boolean;
  onRename: (title: string) => void;
  onCancelRename: () => void;
  onPointerDown: (event: PointerEvent<HTMLDivElement>) => void;
  onPointerMove: (event: PointerEvent<HTMLDivElement>) => void;
  onPointerUp: () => void;
  onPointerCancel: () => void;
  onDoubleClick: () => void;
  onKeyDown: (event: KeyboardEvent<HTMLDivElement>) => void;
  onContextMenu: (event: React.MouseEvent<HTMLDivElement>) => void;
}

/** One item's bar with its grips, its written part and an overrun mark. */
function OutlineBar(props: OutlineBarProps) {
  const { row, span, scale } = props;
  const { item } = row;
  const title = outlineItemTitle(item, props.beats);
  const spanText = itemSpanText(row);
  const goal = item.goal;
  const left = (span.from - 1) * scale;
  const barWidth = Math.max(6, (span.to - span.from) * scale);
  const classes = [
    "outline-bar",
    goal && "is-goal",
    row.planned && "is-planned",
    props.current && "is-current",
    props.selected && "is-selected",
    props.dragging && "is-dragging",
  ];
  const tooltip = [
    `${title || "Untitled"} · ${spanText}`,
    item.summary,
    "Drag to move, drag an end to change its pages. Right-click for more",
  ]
    .filter(Boolean)
    .join("\n");
  const overrun = goal && !row.planned ? row.to - goal.to : 0;
  const overlapFrom = goal ? Math.max(goal.from, row.from) : 0;
  const overlapTo = goal ? Math.min(goal.to, row.to) : 0;
  return (
    <>
      <div
        role="button"
        tabIndex={0}
        className={classes.filter(Boolean).join(" ")}
        data-item-id={item.id}
        aria-label={`${title || "Untitled"}, ${spanText}`}
        title={tooltip}
        style={{
          left,
          width: barWidth,
          ["--outline-bar-color" as string]: outlineColorCss(outlineItemColor(item, props.beats)),
        }}
        onPointerDown={props.onPointerDown}
        onPointerMove={props.onPointerMove}
        onPointerUp={props.onPointerUp}
        onPointerCancel={props.onPointerCancel}
        onDoubleClick={props.onDoubleClick}
        onKeyDown={props.onKeyDown}
        onContextMenu={props.onContextMenu}
      >
        <span className="outline-bar__grip outline-bar__grip--start" />
        {props.renaming ? (
          <InlineRenameInput
            initial={item.title}
            label="Outline item name"
            onCommit={props.onRename}
            onCancel={props.onCancelRename}
          />
        ) : (
          <span className="outline-bar__title">{title || "Untitled"}</span>
        )}
        {goal && !row.planned && !props.dragging && overlapTo > overlapFrom && (
          <span
            className="outline-bar__written"
            style={{
              left: (overlapFrom - span.from) * scale,
              width: Math.max(2, (overlapTo - overlapFrom) * scale),
            }}
          />
        )}
        <span className="outline-bar__grip outline-bar__grip--end" />
      </div>
      {goal && !props.dragging && overrun > 0.125 && (
        <span
          className="outline-bar__overrun"
          title={`The written scenes run ${formatPageLength(overrun)} past the goal`}
          style={{ left: left + barWidth, width: Math.max(3, overrun * scale) }}
        />
      )}
    </>
  );
}
