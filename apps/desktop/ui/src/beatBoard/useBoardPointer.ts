/**
 * The pointer gestures of the board's viewport: pan, marquee, connect, resize, ring and move,
 * each held with pointer capture by the pointer that started it, and the double-click. Previews
 * live here until the release applies them as one change.
 */

import {
  useRef,
  useState,
  type MouseEvent as ReactMouseEvent,
  type PointerEvent as ReactPointerEvent,
} from "react";
import { applyRects, type NormalBeatBoard } from "../model/boardRecords";
import { connectBeats } from "./model/connections";
import {
  boundingRect,
  rectCenter,
  rectFromCorners,
  type BoardPoint,
  type BoardRect,
} from "../model/boardRects";
import { ringInfo, ringResize } from "./model/rings";
import type { AlignmentGuide } from "./model/snapping";
import { structureInstanceOf } from "./model/structureRefs";
import {
  marqueeSelection,
  movingSet,
  otherRects,
  rectsOf,
  resizedRect,
  snappedOffset,
} from "./boardGestures";
import { boardPointAt, dragThreshold, type BoardView } from "./boardView";
import type { DrawnConnection } from "./BoardConnections";

type DragBase = { pointerId: number; screen: BoardPoint; point: BoardPoint; moved: boolean };

type Drag =
  | (DragBase & { kind: "pan"; view: BoardView; button: number; space: boolean })
  | (DragBase & { kind: "marquee"; base: string[] })
  | (DragBase & { kind: "connect"; source: string; target?: string })
  | (DragBase & {
      kind: "resize";
      id: string;
      isGroup: boolean;
      start: BoardRect;
      others: BoardRect[];
    })
  | (DragBase & {
      kind: "ring";
      hub: string;
      instance: string;
      middle: BoardPoint;
      radius: number;
      dir: BoardPoint;
    })
  | (DragBase & {
      kind: "move";
      rects: Map<string, BoardRect>;
      bounds: BoardRect;
      others: BoardRect[];
      beats: string[];
      pressed: string;
      additive: boolean;
      shift: boolean;
      /** The scene entries' boxes on the screen, taken once the move starts. */
      sceneTargets?: { id: string; box: DOMRect }[];
    });

interface PointerPreview {
  rects: Map<string, BoardRect> | null;
  guides: AlignmentGuide[];
  marquee: BoardRect | null;
  drawing: DrawnConnection | null;
  sceneOver: string | null;
  target: string | null;
}

const emptyPreview: PointerPreview = {
  rects: null,
  guides: [],
  marquee: null,
  drawing: null,
  sceneOver: null,
  target: null,
};

/** What the gestures need of the canvas, read afresh at every event. */
interface PointerContext {
  board: NormalBeatBoard;
  view: BoardView;
  selection: readonly string[];
  snapToGrid: boolean;
  spaceHeld: boolean;
  viewport: HTMLElement | null;
  setView: (view: BoardView) => void;
  setSelection: (ids: string[]) => void;
  change: (f: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => void;
  startPending: (point: BoardPoint, options: { from?: string; inStep: boolean }) => void;
  editItem: (id: string, part: "title" | "body" | "name") => void;
  openInspector: () => void;
  clearActiveScene: () => void;
  linkToScene: (beats: string[], sceneId: string) => void;
  onOutlineHover?: (beatId: string | null, x: number, y: number) => void;
  onDropOnOutline?: (beatId: string, x: number, y: number) => boolean;
}

function leftAlone(target: Element): boolean {
  return !!target.closest(
    "input, textarea, select, [data-board-button], [data-board-overlay], [data-handle='scene']",
  );
}

function hitItem(target: Element): { id: string; kind: string } | null {
  const el = target.closest("[data-item-id][data-item-kind]");
  if (!el) return null;
  return { id: el.getAttribute("data-item-id")!, kind: el.getAttribute("data-item-kind")! };
}

/** The gestures, their preview, and the handlers to put on the viewport. */
export function useBoardPointer(context: () => PointerContext) {
  const drag = useRef<Drag | null>(null);
  const [preview, setShown] = useState<PointerPreview>(emptyPreview);
  const shownRef = useRef<PointerPreview>(emptyPreview);
  const setPreview = (next: PointerPreview) => {
    shownRef.current = next;
    setShown(next);
  };

  const local = (e: { clientX: number; clientY: number }, viewport: HTMLElement) => {
    const box = viewport.getBoundingClientRect();
    return { x: e.clientX - box.left, y: e.clientY - box.top };
  };

  const onPointerDown = (e: ReactPointerEvent<HTMLElement>) => {
    const ctx = context();
    const viewport = ctx.viewport;
    const target = e.target as Element;
    if (!viewport || leftAlone(target)) return;
    const screen = local(e, viewport);
    const point = boardPointAt(ctx.view, screen);
    const base = { pointerId: e.pointerId, screen, point, moved: false };
    const capture = () => {
      try {
        viewport.setPointerCapture(e.pointerId);
      } catch {
        // A pointer that is no longer active cannot be captured; the drag still follows it.
      }
    };
    if (e.button === 1 || (e.button === 0 && ctx.spaceHeld)) {
      e.preventDefault();
      drag.current = {
        ...base,
        kind: "pan",
        view: ctx.view,
        button: e.button,
        space: ctx.spaceHeld,
      };
      capture();
      return;
    }
    if (e.button !== 0) return;
    viewport.focus({ preventScroll: true });
    const additive = e.shiftKey || e.ctrlKey || e.metaKey;
    const hit = hitItem(target);
    const handle = target.closest("[data-handle]")?.getAttribute("data-handle");
    const { board, selection } = ctx;
    if (handle === "ring" && hit) {
      const hub = board.groups.find((g) => g.id === hit.id);
      const instance = hub && structureInstanceOf(hub);
      const info = instance ? ringInfo(board, instance) : undefined;
      if (!hub || !instance || !info) return;
      ctx.setSelection([hub.id]);
      const dx = point.x - info.middle.x;
      const dy = point.y - info.middle.y;
      const length = Math.hypot(dx, dy);
      const dir =
        length < 1 ? { x: Math.SQRT1_2, y: Math.SQRT1_2 } : { x: dx / length, y: dy / length };
      drag.current = {
        ...base,
        kind: "ring",
        hub: hub.id,
        instance,
        middle: info.middle,
        radius: info.radius,
        dir,
      };
      capture();
      return;
    }
    if (handle === "resize" && hit) {
      const item = [...board.beats, ...board.groups].find((i) => i.id === hit.id);
      if (!item) return;
      ctx.setSelection([item.id]);
      const only = new Set([item.id]);
      drag.current = {
        ...base,
        kind: "resize",
        id: item.id,
        isGroup: hit.kind === "group",
        start: rectsOf(board, only).get(item.id)!,
        others: otherRects(board, only),
      };
      capture();
      return;
    }
    if (handle === "connect" && hit) {
      drag.current = { ...base, kind: "connect", source: hit.id };
      capture();
      return;
    }
    if (hit?.kind === "connection") {
      if (additive) {
        ctx.setSelection(
          selection.includes(hit.id)
            ? selection.filter((id) => id !== hit.id)
            : [...selection, hit.id],
        );
      } else ctx.setSelection([hit.id]);
      return;
    }
    if (hit) {
      let next = [...selection];
      if (additive) {
        if (!next.includes(hit.id)) next.push(hit.id);
      } else if (!next.includes(hit.id)) next = [hit.id];
      ctx.setSelection(next);
      const ids = movingSet(board, next);
      const rects = rectsOf(board, ids);
      drag.current = {
        ...base,
        kind: "move",
        rects,
        bounds: boundingRect([...rects.values()]) ?? { ...point, width: 0, height: 0 },
        others: otherRects(board, ids),
        beats: board.beats.filter((b) => ids.has(b.id)).map((b) => b.id),
        pressed: hit.id,
        additive,
        shift: e.shiftKey && selection.includes(hit.id),
      };
      capture();
      return;
    }
    if (additive) drag.current = { ...base, kind: "marquee", base: [...selection] };
    else drag.current = { ...base, kind: "pan", view: ctx.view, button: 0, space: false };
    capture();
  };

  const onPointerMove = (e: ReactPointerEvent<HTMLElement>) => {
    const d = drag.current;
    const ctx = context();
    if (!d || d.pointerId !== e.pointerId || !ctx.viewport) return;
    const screen = local(e, ctx.viewport);
    const travel = Math.hypot(screen.x - d.screen.x, screen.y - d.screen.y);
    const point = boardPointAt(ctx.view, screen);
    const options = { grid: ctx.snapToGrid, free: e.altKey, zoom: ctx.view.zoom };
    if (d.kind === "pan") {
      if (!d.moved && travel < dragThreshold) return;
      d.moved = true;
      ctx.setView({
        ...d.view,
        x: d.view.x + screen.x - d.screen.x,
        y: d.view.y + screen.y - d.screen.y,
      });
    } else if (d.kind === "marquee") {
      const side = Math.max(Math.abs(screen.x - d.screen.x), Math.abs(screen.y - d.screen.y));
      if (!d.moved && side < dragThreshold) return;
      d.moved = true;
      const marquee = rectFromCorners(d.point, point);
      setPreview({ ...emptyPreview, marquee });
      ctx.setSelection(marqueeSelection(ctx.board, d.base, marquee));
    } else if (d.kind === "connect") {
      d.moved = true;
      const source = ctx.board.beats.find((b) => b.id === d.source);
      if (!source) return;
      const under = document.elementsFromPoint(e.clientX, e.clientY);
      const card = under
        .map((el) => el.closest("[data-item-kind='beat']"))
        .find((el) => el && el.getAttribute("data-item-id") !== d.source);
      const targetBeat =
        card && ctx.board.beats.find((b) => b.id === card.getAttribute("data-item-id"));
      d.target = targetBeat ? targetBeat.id : undefined;
      setPreview({
        ...emptyPreview,
        drawing: { from: source, point, target: targetBeat || undefined },
        target: d.target ?? null,
      });
    } else if (d.kind === "resize") {
      const { rect, guides } = resizedRect(
        d.start,
        point.x - d.point.x,
        point.y - d.point.y,
        d.isGroup,
        d.others,
        options,
      );
      d.moved = true;
      setPreview({ ...emptyPreview, rects: new Map([[d.id, rect]]), guides });
    } else if (d.kind === "ring") {
      const along = (point.x - d.point.x) * d.dir.x + (point.y - d.point.y) * d.dir.y;
      d.moved = true;
      setPreview({ ...emptyPreview, rects: ringResize(ctx.board, d.instance, d.radius + along) });
    } else if (d.kind === "move") {
      if (!d.moved && travel < dragThreshold) return;
      d.moved = true;
      const offset = snappedOffset(
        d.bounds,
        point.x - d.point.x,
        point.y - d.point.y,
        d.others,
        options,
      );
      const rects = new Map<string, BoardRect>();
      for (const [id, r] of d.rects)
        rects.set(id, { ...r, x: r.x + offset.dx, y: r.y + offset.dy });
      let sceneOver: string | null = null;
      if (d.beats.length > 0) {
        d.sceneTargets ??= [...document.querySelectorAll("[data-scene-drop]")].map((el) => ({
          id: el.getAttribute("data-scene-drop")!,
          box: el.getBoundingClientRect(),
        }));
        const over = d.sceneTargets.find(
          ({ box }) =>
            e.clientX >= box.left &&
            e.clientX <= box.right &&
            e.clientY >= box.top &&
            e.clientY <= box.bottom,
        );
        sceneOver = over?.id ?? null;
        if (d.beats.includes(d.pressed)) ctx.onOutlineHover?.(d.pressed, e.clientX, e.clientY);
      }
      setPreview({ ...emptyPreview, rects, guides: offset.guides, sceneOver });
    }
  };

  const finish = (e: ReactPointerEvent<HTMLElement>, cancelled: boolean) => {
    const d = drag.current;
    const ctx = context();
    if (!d || d.pointerId !== e.pointerId) return;
    drag.current = null;
    if (ctx.viewport?.hasPointerCapture?.(e.pointerId))
      ctx.viewport.releasePointerCapture(e.pointerId);
    const shown = shownRef.current;
    setPreview(emptyPreview);
    if (d.kind === "move" && d.moved && d.beats.includes(d.pressed))
      ctx.onOutlineHover?.(null, 0, 0);
    if (cancelled) return;
    const { board } = ctx;
    if (d.kind === "pan") {
      if (!d.moved && d.button === 0 && !d.space) {
        ctx.setSelection([]);
        ctx.clearActiveScene();
      }
    } else if (d.kind === "connect") {
      if (d.target) {
        const target = d.target;
        const made = connectBeats(board, d.source, target);
        ctx.change((b) => connectBeats(b, d.source, target).board);
        if (made.id) ctx.setSelection([made.id]);
        else ctx.setSelection([]);
        return;
      }
      const source = board.beats.find((b) => b.id === d.source);
      if (!source || !ctx.viewport) return;
      const point = boardPointAt(ctx.view, local(e, ctx.viewport));
      const c = rectCenter(source);
      if (Math.hypot(point.x - c.x, point.y - c.y) > source.width / 2) {
        ctx.startPending(point, { from: source.id, inStep: false });
      }
    } else if (d.kind === "ring" || d.kind === "resize") {
      const rects = shown.rects;
      if (rects && rects.size > 0) ctx.change((b) => applyRects(b, rects));
    } else if (d.kind === "move") {
      if (!d.moved) {
        if (d.additive) {
          if (d.shift && e.shiftKey)
            ctx.setSelection(ctx.selection.filter((id) => id !== d.pressed));
        } else ctx.setSelection([d.pressed]);
        return;
      }
      if (d.beats.includes(d.pressed) && ctx.onDropOnOutline?.(d.pressed, e.clientX, e.clientY))
        return;
      if (d.beats.length > 0 && shown.sceneOver) {
        ctx.linkToScene(d.beats, shown.sceneOver);
        return;
      }
      const rects = shown.rects;
      if (rects) ctx.change((b) => applyRects(b, rects));
    }
  };

  const onDoubleClick = (e: ReactMouseEvent<HTMLElement>) => {
    const ctx = context();
    const target = e.target as Element;
    if (!ctx.viewport || leftAlone(target) || target.closest("[data-handle]")) return;
    const hit = hitItem(target);
    if (hit?.kind === "beat") {
      ctx.setSelection([hit.id]);
      const title = target.closest("[data-item-id]")?.querySelector(".beat-card__title");
      const below = title ? e.clientY > title.getBoundingClientRect().bottom : false;
      ctx.editItem(hit.id, below ? "body" : "title");
    } else if (hit?.kind === "group") {
      ctx.setSelection([hit.id]);
      ctx.editItem(hit.id, "name");
    } else if (hit?.kind === "connection") {
      ctx.setSelection([hit.id]);
      ctx.openInspector();
    } else {
      ctx.startPending(boardPointAt(ctx.view, local(e, ctx.viewport)), { inStep: true });
    }
  };

  return {
    preview,
    dragging: () => drag.current?.kind ?? null,
    handlers: {
      onPointerDown,
      onPointerMove,
      onPointerUp: (e: ReactPointerEvent<HTMLElement>) => finish(e, false),
      onPointerCancel: (e: ReactPointerEvent<HTMLElement>) => finish(e, true),
      onDoubleClick,
    },
  };
}
