/**
 * The index cards' keys: arrows, Home and End between cards (Shift extends the selection, Alt
 * moves the scene), Enter, F2, Escape, Ctrl or ⌘ with A and the context-menu keys on the cards;
 * find, card size and Undo with Ctrl or ⌘ anywhere in the view.
 */

import type { KeyboardEvent, RefObject } from "react";
import type { SceneStats } from "../../pagination/sceneStatistics";
import type { IndexCardPrefs } from "./indexCardPrefs";
import {
  gridNeighbour,
  moveTargetIndex,
  sortedMoveMessage,
  type CardSlot,
  type CardSort,
} from "./indexCards";

/** What the keys read and drive of the view, as it is in this render. */
interface CardKeysView {
  scroller: RefObject<HTMLDivElement | null>;
  searchRef: RefObject<HTMLInputElement | null>;
  prefs: IndexCardPrefs;
  changePrefs: (changes: Partial<IndexCardPrefs>) => void;
  byId: ReadonlyMap<string, SceneStats>;
  shown: readonly SceneStats[];
  sort: CardSort;
  selection: { anchor: string | null };
  select: (ids: string[], anchor?: string | null) => void;
  moveCard: (card: SceneStats, target: number) => void;
  setFocusTarget: (target: { id: string }) => void;
  editSynopsis: (card: SceneStats) => void;
  openMenu: (card: SceneStats, x: number, y: number) => void;
  onOpenScene: (id: string) => void;
  onStatus: (message: string) => void;
  onUndo: () => void;
  onRedo: () => void;
}

const isField = (target: EventTarget | null) =>
  target instanceof HTMLElement && /^(INPUT|TEXTAREA|SELECT)$/.test(target.tagName);

/** The key handlers of the cards' list box and of the whole view. */
export function cardKeyHandlers(view: CardKeysView) {
  const slotsNow = (): CardSlot[] =>
    [...(view.scroller.current?.querySelectorAll<HTMLElement>("[data-card-id]") ?? [])].map(
      (element) => {
        const box = element.getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height };
      },
    );

  const onCardsKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const element = (event.target as HTMLElement).closest<HTMLElement>("[data-card-id]");
    const card = element ? view.byId.get(element.dataset.cardId!) : undefined;
    const at = card ? view.shown.findIndex((candidate) => candidate.id === card.id) : -1;
    const mod = event.ctrlKey || event.metaKey;
    const arrows = ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown"];
    let handled = true;
    if (card && arrows.includes(event.key) && !mod) {
      const vertical = event.key === "ArrowUp" || event.key === "ArrowDown";
      const back = event.key === "ArrowLeft" || event.key === "ArrowUp";
      let neighbour: number | null;
      if (vertical && view.prefs.layout === "grid") {
        neighbour = gridNeighbour(slotsNow(), at, back ? -1 : 1);
      } else {
        neighbour = at + (back ? -1 : 1);
        if (neighbour < 0 || neighbour >= view.shown.length) neighbour = null;
      }
      const other = neighbour === null ? undefined : view.shown[neighbour];
      if (event.altKey) {
        if (view.sort !== "script") view.onStatus(sortedMoveMessage(view.sort, false));
        else if (other) {
          const target = moveTargetIndex(card.index, back ? other.index : other.index + 1);
          if (target !== null) view.moveCard(card, target);
        }
      } else if (other) {
        if (event.shiftKey && view.selection.anchor) {
          const from = view.shown.findIndex((candidate) => candidate.id === view.selection.anchor);
          const [a, b] = [Math.min(from, neighbour!), Math.max(from, neighbour!)];
          const run = view.shown
            .slice(a, b + 1)
            .map((c) => c.id)
            .filter((id) => id !== other.id);
          view.select([...run, other.id]);
        } else view.select([other.id], other.id);
        view.setFocusTarget({ id: other.id });
      }
    } else if (card && (event.key === "Home" || event.key === "End") && !mod) {
      const target = event.key === "Home" ? view.shown[0] : view.shown.at(-1);
      if (target) {
        view.select([target.id], target.id);
        view.setFocusTarget({ id: target.id });
      }
    } else if (card && event.key === "Enter" && !mod) {
      view.onOpenScene(card.id);
    } else if (card && event.key === "F2") {
      view.editSynopsis(card);
    } else if (event.key === "Escape") {
      view.select([], null);
    } else if (mod && event.key.toLowerCase() === "a") {
      view.select(
        view.shown.map((c) => c.id),
        view.shown[0]?.id ?? null,
      );
    } else if (card && (event.key === "ContextMenu" || (event.shiftKey && event.key === "F10"))) {
      const box = element!.getBoundingClientRect();
      view.openMenu(card, box.left + 24, box.top + 24);
    } else handled = false;
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  // View keys with Ctrl or ⌘ (not Alt), anywhere in the view.
  const onViewKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || event.defaultPrevented) return;
    const key = event.key.toLowerCase();
    let handled = true;
    if (key === "f") {
      view.searchRef.current?.focus();
      view.searchRef.current?.select();
    } else if (key === "=" || key === "+") view.changePrefs({ zoom: view.prefs.zoom + 0.1 });
    else if (key === "-") view.changePrefs({ zoom: view.prefs.zoom - 0.1 });
    else if (key === "0") view.changePrefs({ zoom: 1 });
    else if ((key === "z" || key === "y") && !isField(event.target)) {
      if (key === "y" || event.shiftKey) view.onRedo();
      else view.onUndo();
    } else handled = false;
    if (handled) event.preventDefault();
  };

  return { onCardsKey, onViewKey };
}
