// The scenes panel beside the script: the scenes as rows to jump to, drag into a new order and
// number in place; a long list draws its first rows at once and the rest after the first frame.

import {
  useEffect,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
  type PointerEvent as ReactPointerEvent,
} from "react";
import { idleAfterPaint } from "../../editor/idleAfterPaint";
import { useLatest } from "../../kit/useLatest";
import { normalizeSceneNumber, type SceneEntry } from "../../model/sceneNumbers";
import { cardColorCss } from "../indexCards/indexCards";
import {
  clampDraggedTop,
  sceneDropIndex,
  sceneRowLabel,
  sceneRowShift,
  type RowBox,
} from "./scenesPanelDrag";
import "./scenesPanel.css";

/** Props of `ScenesPanel`. */
export interface ScenesPanelProps {
  scenes: readonly SceneEntry[];
  /** The number of Beat Board beats linked to each scene, by scene id. */
  beatCounts: ReadonlyMap<string, number>;
  /** Shows the element (a scene heading or a new act) in the script. */
  onJump: (id: string) => void;
  onMove: (from: number, to: number) => void;
  /** Sets (a normalised number) or removes (null) scene `position`'s number. */
  onRenumber: (position: number, number: string | null) => void;
  onShowBeats: (sceneId: string) => void;
}

const rowTitle =
  "Click to jump to the scene. Drag (or Alt+↑ / Alt+↓) to move it. Double-click or press F2 to change its scene number.";

interface Drag {
  from: number;
  pointerId: number;
  startX: number;
  startY: number;
  /** Set once the pointer moved far enough; the rows' boxes inside the list. */
  rows: RowBox[] | null;
  grabY: number;
  top: number;
  to: number;
  outside: boolean;
  x: number;
  y: number;
}

/**
 * The rows a long list draws in its first frame, more than the tallest panel shows. The rest
 * follow once that frame is painted: opening a long script would otherwise lay out thousands of
 * rows below the panel's fold before the writer sees the first page.
 */
export const firstSceneRows = 150;

/** The list of scenes beside the script: jump, drag to reorder, and number in place. */
export function ScenesPanel(props: ScenesPanelProps) {
  const { scenes } = props;
  const panelRef = useRef<HTMLElement>(null);
  const listRef = useRef<HTMLOListElement>(null);
  const [editing, setEditing] = useState<string | null>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const dragRef = useRef<Drag | null>(null);
  const justDragged = useRef(false);
  const [focusId, setFocusId] = useState<string | null>(null);
  const [allRows, setAllRows] = useState(() => scenes.length <= firstSceneRows);
  useEffect(() => (allRows ? undefined : idleAfterPaint(() => setAllRows(true))), [allRows]);
  const rows = allRows ? scenes : scenes.slice(0, firstSceneRows);

  const rowButton = (id: string) =>
    [...(listRef.current?.querySelectorAll<HTMLButtonElement>("[data-scene-row]") ?? [])].find(
      (button) => button.dataset.sceneRow === id,
    );

  // The focus follows a moved or renumbered row once the list shows it again.
  useEffect(() => {
    if (focusId === null || editing !== null) return;
    rowButton(focusId)?.focus();
    setFocusId(null);
  }, [focusId, editing, scenes]);

  const update = (next: Drag | null) => {
    dragRef.current = next;
    setDrag(next);
  };

  const finish = (drop: boolean) => {
    const current = dragRef.current;
    update(null);
    document.body.classList.remove("is-dragging-scene");
    if (!current?.rows) return;
    justDragged.current = true;
    if (drop && !current.outside && current.to !== current.from) {
      const id = scenes[current.from]?.id;
      props.onMove(current.from, current.to);
      if (id) setFocusId(id);
    }
  };

  // While a drag is pending or running, the window's pointer and Escape keys belong to it. The
  // drag ends with the scenes and callbacks of the render before it ends, not of its start.
  const finishLatest = useLatest(finish);
  const dragging = drag !== null;
  useEffect(() => {
    if (!dragging) return;
    const onMove = (event: PointerEvent) => {
      const current = dragRef.current;
      const list = listRef.current;
      const panel = panelRef.current;
      if (!current || !list || !panel || event.pointerId !== current.pointerId) return;
      let rows = current.rows;
      if (!rows) {
        if (Math.abs(event.clientY - current.startY) < 4) return;
        const listTop = list.getBoundingClientRect().top;
        rows = [...list.querySelectorAll<HTMLElement>("[data-scene-box]")].map((element) => {
          const box = element.getBoundingClientRect();
          return { top: box.top - listTop, height: box.height };
        });
        current.grabY = current.startY - listTop - (rows[current.from]?.top ?? 0);
        document.body.classList.add("is-dragging-scene");
      }
      const area = panel.getBoundingClientRect();
      if (event.clientY < area.top + 32) panel.scrollTop -= 12;
      else if (event.clientY > area.bottom - 32) panel.scrollTop += 12;
      const outside =
        event.clientX < area.left - 24 ||
        event.clientX > area.right + 24 ||
        event.clientY < area.top - 24 ||
        event.clientY > area.bottom + 24;
      const listTop = list.getBoundingClientRect().top;
      const top = clampDraggedTop(rows, current.from, event.clientY - listTop - current.grabY);
      update({
        ...current,
        rows,
        top,
        to: sceneDropIndex(rows, current.from, top),
        outside,
        x: event.clientX,
        y: event.clientY,
      });
    };
    const onUp = (event: PointerEvent) => {
      if (event.pointerId === dragRef.current?.pointerId) finishLatest.current(true);
    };
    const onCancel = () => finishLatest.current(false);
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== "Escape" || !dragRef.current?.rows) return;
      event.preventDefault();
      finishLatest.current(false);
    };
    window.addEventListener("pointermove", onMove);
    window.addEventListener("pointerup", onUp);
    window.addEventListener("pointercancel", onCancel);
    window.addEventListener("keydown", onKey, true);
    return () => {
      window.removeEventListener("pointermove", onMove);
      window.removeEventListener("pointerup", onUp);
      window.removeEventListener("pointercancel", onCancel);
      window.removeEventListener("keydown", onKey, true);
    };
  }, [dragging, finishLatest]);

  useEffect(() => () => document.body.classList.remove("is-dragging-scene"), []);

  const onPointerDown = (event: ReactPointerEvent<HTMLButtonElement>, position: number) => {
    if (event.button !== 0 || editing !== null) return;
    update({
      from: position,
      pointerId: event.pointerId,
      startX: event.clientX,
      startY: event.clientY,
      rows: null,
      grabY: 0,
      top: 0,
      to: position,
      outside: false,
      x: event.clientX,
      y: event.clientY,
    });
  };

  const onRowKey = (event: KeyboardEvent<HTMLButtonElement>, position: number) => {
    const scene = scenes[position]!;
    if (event.key === "F2" && !event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      setEditing(scene.id);
    } else if (event.altKey && (event.key === "ArrowUp" || event.key === "ArrowDown")) {
      event.preventDefault();
      const to = position + (event.key === "ArrowUp" ? -1 : 1);
      if (to < 0 || to >= scenes.length) return;
      props.onMove(position, to);
      setFocusId(scene.id);
    }
  };

  const running = drag?.rows ? drag : null;
  const draggedHeight = running ? (running.rows![running.from]?.height ?? 0) : 0;
  const shiftOf = (i: number) =>
    running && !running.outside ? sceneRowShift(i, running.from, running.to, draggedHeight) : 0;

  return (
    <aside ref={panelRef} className="outline-panel" aria-label="Scene outline">
      <h2 className="panel-heading">
        Scenes <span className="count-badge">{scenes.length}</span>
      </h2>
      {scenes.length === 0 ? (
        <p className="scenes-panel__empty">Scene headings will appear here.</p>
      ) : (
        <nav aria-label="Screenplay scenes">
          <ol
            ref={listRef}
            className={running ? "scenes-panel__list is-reordering" : "scenes-panel__list"}
          >
            {rows.map((scene, position) => {
              const label = sceneRowLabel(scene, position);
              const heading = scene.label.toLocaleUpperCase();
              const beats = props.beatCounts.get(scene.id) ?? 0;
              const color = cardColorCss(scene.color);
              const source = running?.from === position;
              const shift = shiftOf(position);
              return (
                <li key={scene.id} className="scenes-panel__item">
                  {scene.act && (
                    <button
                      type="button"
                      className="scenes-panel__act"
                      title="Jump to the start of this act"
                      onClick={() => props.onJump(scene.act!.id)}
                    >
                      {scene.act.label}
                    </button>
                  )}
                  <div
                    data-scene-box=""
                    className={source ? "scenes-panel__row is-drag-source" : "scenes-panel__row"}
                    style={
                      {
                        ...(color && { "--scene-color": color }),
                        ...(shift !== 0 && { transform: `translateY(${shift}px)` }),
                      } as CSSProperties
                    }
                  >
                    {editing === scene.id ? (
                      <SceneNumberInput
                        label={`Scene number for ${scene.label}`}
                        value={scene.number ?? ""}
                        onDone={(typed) => {
                          setEditing(null);
                          setFocusId(scene.id);
                          if (typed !== null)
                            props.onRenumber(position, normalizeSceneNumber(typed));
                        }}
                      />
                    ) : (
                      <button
                        type="button"
                        data-scene-row={scene.id}
                        className="scenes-panel__scene"
                        title={rowTitle}
                        onPointerDown={(event) => onPointerDown(event, position)}
                        onClick={() => {
                          if (justDragged.current) {
                            justDragged.current = false;
                            return;
                          }
                          props.onJump(scene.id);
                        }}
                        onDoubleClick={() => setEditing(scene.id)}
                        onKeyDown={(event) => onRowKey(event, position)}
                      >
                        <span
                          className={
                            scene.numberStored
                              ? "scenes-panel__number is-stored"
                              : "scenes-panel__number"
                          }
                        >
                          {label}
                        </span>
                        <span className="scenes-panel__label">{heading}</span>
                        {scene.omitted && <span className="scenes-panel__omitted">Omitted</span>}
                      </button>
                    )}
                    {beats > 0 && editing !== scene.id && (
                      <button
                        type="button"
                        className="scenes-panel__beats"
                        title="Linked beats. Click to see them on the Beat Board."
                        aria-label={`Show ${beats} linked beats on the Beat Board`}
                        onClick={() => props.onShowBeats(scene.id)}
                      >
                        {beats}
                      </button>
                    )}
                    {editing !== scene.id && (
                      <button
                        type="button"
                        className="scenes-panel__edit"
                        title="Edit scene number (F2)"
                        aria-label={`Edit scene number for ${scene.label}`}
                        onClick={() => setEditing(scene.id)}
                      >
                        #
                      </button>
                    )}
                  </div>
                </li>
              );
            })}
          </ol>
        </nav>
      )}
      {running && scenes[running.from] && (
        <div
          className={running.outside ? "scenes-panel__ghost is-outside" : "scenes-panel__ghost"}
          style={{ left: running.x + 8, top: running.y - 10 }}
          aria-hidden="true"
        >
          <span className="scenes-panel__number">
            {sceneRowLabel(scenes[running.from]!, running.from)}
          </span>
          <span className="scenes-panel__label">
            {scenes[running.from]!.label.toLocaleUpperCase()}
          </span>
        </div>
      )}
    </aside>
  );
}

/** The number field of a row: Enter or leaving commits the text, Escape gives null. */
function SceneNumberInput(props: {
  label: string;
  value: string;
  onDone: (typed: string | null) => void;
}) {
  const [text, setText] = useState(props.value);
  const done = useRef(false);
  const finish = (typed: string | null) => {
    if (done.current) return;
    done.current = true;
    props.onDone(typed);
  };
  return (
    <input
      className="scenes-panel__input"
      aria-label={props.label}
      placeholder="None"
      maxLength={16}
      autoFocus
      value={text}
      onFocus={(event) => event.currentTarget.select()}
      onChange={(event) => setText(event.target.value)}
      onBlur={() => finish(text)}
      onKeyDown={(event) => {
        if (event.key === "Enter") {
          event.preventDefault();
          finish(text);
        } else if (event.key === "Escape") {
          event.preventDefault();
          event.stopPropagation();
          finish(null);
        }
      }}
    />
  );
}
