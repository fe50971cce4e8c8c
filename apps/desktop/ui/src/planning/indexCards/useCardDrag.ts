/**
 * Dragging an index card: pending until the pointer moved 5 px, then the cards' places are taken
 * as drop slots, the other cards slide to show the gap, the scroll area scrolls near its top and
 * bottom edges, and a release over a drop place asks to move the scene. Cards move by transforms
 * only; nothing changes in the document before the drop.
 */

import { useEffect, useRef, useState, type RefObject } from "react";
import { dropPosition, slideTarget, type CardSlot } from "./indexCards";

/** A running or pending drag. */
interface CardDrag {
  id: string;
  /** The card's place among the shown cards. */
  from: number;
  pointerId: number;
  startX: number;
  startY: number;
  /** Where the card was grabbed, from its top-left corner. */
  grabX: number;
  grabY: number;
  /** The shown cards' places inside the scroll content, once the drag runs. */
  slots: CardSlot[] | null;
  /** The shown position the card would drop in front of, or null. */
  drop: number | null;
  x: number;
  y: number;
}

/** What the drag asks of the view. */
interface CardDragHost {
  scroller: RefObject<HTMLElement | null>;
  layout: "grid" | "list";
  /** Answers whether a drag may start (the view reports why not). */
  mayStart(): boolean;
  /** Null when dropping the card at shown position `drop` moves nothing. */
  targetOf(from: number, drop: number): number | null;
  /** Moves the card's scene to `target`. */
  onDrop(id: string, target: number): void;
}

const edge = 48;
const scrollStep = 14;

/** The drag state of the cards and the press that may start one. */
export function useCardDrag(host: CardDragHost) {
  const [drag, setDrag] = useState<CardDrag | null>(null);
  const dragRef = useRef<CardDrag | null>(null);
  const hostRef = useRef(host);
  hostRef.current = host;
  const justDragged = useRef(false);
  const update = (next: CardDrag | null) => {
    dragRef.current = next;
    setDrag(next);
  };

  /** The drop place of the pointer, in the scroll content's coordinates. */
  const place = (current: CardDrag, x: number, y: number): number | null => {
    const scroller = hostRef.current.scroller.current;
    if (!scroller || !current.slots) return null;
    const area = scroller.getBoundingClientRect();
    if (x < area.left || x > area.right || y < area.top || y > area.bottom) return null;
    const cx = x - area.left + scroller.scrollLeft;
    const cy = y - area.top + scroller.scrollTop;
    const drop = dropPosition(current.slots, cx, cy, hostRef.current.layout);
    return drop !== null && hostRef.current.targetOf(current.from, drop) !== null ? drop : null;
  };

  const pending = drag !== null;
  useEffect(() => {
    if (!pending) return;
    let frame = 0;
    const end = (drop: boolean) => {
      const current = dragRef.current;
      update(null);
      cancelAnimationFrame(frame);
      document.body.classList.remove("is-dragging-scene");
      if (!current?.slots) return;
      justDragged.current = true;
      if (!drop || current.drop === null) return;
      const target = hostRef.current.targetOf(current.from, current.drop);
      if (target !== null) hostRef.current.onDrop(current.id, target);
    };
    // Near the top or bottom edge the area scrolls every frame and the drop place follows.
    const scroll = () => {
      frame = 0;
      const current = dragRef.current;
      const scroller = hostRef.current.scroller.current;
      if (!current?.slots || !scroller) return;
      const area = scroller.getBoundingClientRect();
      const inside = current.x >= area.left && current.x <= area.right;
      let step = 0;
      if (inside && current.y >= area.top && current.y < area.top + edge) step = -scrollStep;
      if (inside && current.y <= area.bottom && current.y > area.bottom - edge) step = scrollStep;
      if (step === 0) return;
      scroller.scrollTop += step;
      update({ ...current, drop: place(current, current.x, current.y) });
      frame = requestAnimationFrame(scroll);
    };
    const onMove = (event: PointerEvent) => {
      let current = dragRef.current;
      const scroller = hostRef.current.scroller.current;
      if (!current || !scroller || event.pointerId !== current.pointerId) return;
      if (!current.slots) {
        const moved = Math.hypot(event.clientX - current.startX, event.clientY - current.startY);
        if (moved < 5) return;
        if (!hostRef.current.mayStart()) {
          update(null);
          return;
        }
        const area = scroller.getBoundingClientRect();
        const slots = [...scroller.querySelectorAll<HTMLElement>("[data-card-id]")].map(
          (element) => {
            const box = element.getBoundingClientRect();
            return {
              left: box.left - area.left + scroller.scrollLeft,
              top: box.top - area.top + scroller.scrollTop,
              width: box.width,
              height: box.height,
            };
          },
        );
        const own = slots[current.from];
        current = {
          ...current,
          slots,
          grabX: own ? current.startX - (own.left + area.left - scroller.scrollLeft) : 0,
          grabY: own ? current.startY - (own.top + area.top - scroller.scrollTop) : 0,
        };
        document.body.classList.add("is-dragging-scene");
      }
      const next = { ...current, x: event.clientX, y: event.clientY };
      next.drop = place(next, event.clientX, event.clientY);
      update(next);
      if (frame === 0) frame = requestAnimationFrame(scroll);
    };
    const onUp = (event: PointerEvent) => {
      if (event.pointerId === dragRef.current?.pointerId) end(true);
    };
    const onCancel = () => end(false);
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || !dragRef.current?.slots) return;
      event.preventDefault();
      event.stopPropagation();
      end(false);
    };
    window.addEventListener("pointermove", onMove);
    window.addEventListener("pointerup", onUp);
    window.addEventListener("pointercancel", onCancel);
    window.addEventListener("keydown", onKey, true);
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener("pointermove", onMove);
      window.removeEventListener("pointerup", onUp);
      window.removeEventListener("pointercancel", onCancel);
      window.removeEventListener("keydown", onKey, true);
    };
  }, [pending]);

  useEffect(() => () => document.body.classList.remove("is-dragging-scene"), []);

  return {
    drag,
    /** A press on card `id` at shown position `from` makes the drag pending. */
    press(
      id: string,
      from: number,
      event: { pointerId: number; clientX: number; clientY: number },
    ) {
      justDragged.current = false;
      update({
        id,
        from,
        pointerId: event.pointerId,
        startX: event.clientX,
        startY: event.clientY,
        grabX: 0,
        grabY: 0,
        slots: null,
        drop: null,
        x: event.clientX,
        y: event.clientY,
      });
    },
    /** True once for the click that directly follows a drag. */
    swallowClick(): boolean {
      const swallow = justDragged.current;
      justDragged.current = false;
      return swallow;
    },
    /** The slide of the card at shown position `slot` while the drag runs. */
    shiftOf(slot: number): { x: number; y: number } | null {
      const current = drag;
      if (!current?.slots) return null;
      const to = slideTarget(slot, current.from, current.drop);
      if (to === slot) return null;
      const a = current.slots[slot]!;
      const b = current.slots[to]!;
      return { x: b.left - a.left, y: b.top - a.top };
    },
  };
}
