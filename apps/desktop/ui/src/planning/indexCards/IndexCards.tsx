// The index cards view: every scene as a card in a grid or a list, selected, dragged, opened and
// edited, with its toolbar, details panel, context menu and empty states. Scene changes go out as
// callbacks; the preferences, the card size and the keys live in their own hooks and modules.

import {
  useEffect,
  useImperativeHandle,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type Ref,
} from "react";
import type { SceneChanges } from "../../editor/scenes/sceneCommands";
import { ContextMenu, type MenuEntry } from "../../kit/ContextMenu";
import { useLatest } from "../../kit/useLatest";
import { CardInspector } from "./CardInspector";
import { IndexCard, type CardOthers, type IndexCardActions } from "./IndexCard";
import type { IndexCardPrefs } from "./indexCardPrefs";
import {
  cardFilterOptions,
  cardMatchesFilter,
  cardSortLabels,
  emptyCardFilter,
  filterActive,
  moveTargetIndex,
  sortCards,
  sortedMoveMessage,
  type CardFilter,
  type CardSort,
} from "./indexCards";
import { IndexCardsToolbar } from "./IndexCardsToolbar";
import { sceneNumberLabel } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";
import { cardKeyHandlers } from "./cardKeys";
import { useCardDrag } from "./useCardDrag";
import { cardElementIn, useCardSize } from "./useCardSize";
import "./indexCards.css";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

/** What the frame may ask of the view. */
export interface IndexCardsHandle {
  /** Selects every shown card. */
  selectAll(): void;
}

/** Props of `IndexCards`. */
export interface IndexCardsProps {
  cards: readonly SceneStats[];
  /** Linked Beat Board beats per scene id. */
  beatCounts: ReadonlyMap<string, number>;
  /** The script's distinct locations, for heading suggestions. */
  locations: readonly string[];
  /** The scene to start on, or null. */
  startScene: string | null;
  /** The stored preferences (any value; unreadable parts give the defaults). */
  loadPrefs: () => unknown;
  savePrefs: (prefs: IndexCardPrefs) => void;
  onMove: (from: number, to: number) => boolean;
  onOpenScene: (id: string) => void;
  onUpdateScenes: (ids: readonly string[], changes: SceneChanges) => void;
  /** Adds an empty scene at `position`; answers its id. */
  onNewScene: (position: number) => string | null;
  onDeleteScene: (position: number) => void;
  onShowBeats: (sceneId: string) => void;
  onUndo: () => void;
  onRedo: () => void;
  onBack: () => void;
  onStatus: (message: string) => void;
  onSelectionChange?: (ids: readonly string[]) => void;
  /** Other writers' selections by card id, in a live session. */
  others?: ReadonlyMap<string, CardOthers>;
  handle?: Ref<IndexCardsHandle>;
}

interface Selection {
  ids: string[];
  anchor: string | null;
}

/** The index cards view: every scene as a card, with toolbar and details panel. */
export function IndexCards(props: IndexCardsProps) {
  const { cards } = props;
  const [filter, setFilter] = useState<CardFilter>(emptyCardFilter);
  const [sort, setSort] = useState<CardSort>("script");
  const [selection, setSelection] = useState<Selection>(() => ({
    ids: props.startScene ? [props.startScene] : [],
    anchor: props.startScene,
  }));
  const [toolbarMenu, setToolbarMenu] = useState<"filter" | "display" | null>(null);
  const [cardMenu, setCardMenu] = useState<{ id: string; x: number; y: number } | null>(null);
  const [focusTarget, setFocusTarget] = useState<{
    id: string;
    field?: "heading" | "synopsis";
  } | null>(props.startScene ? { id: props.startScene } : null);
  const scroller = useRef<HTMLDivElement>(null);
  const cardsBox = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const headingRef = useRef<HTMLInputElement>(null);
  const synopsisRef = useRef<HTMLTextAreaElement>(null);
  const latest = useLatest(props);
  const savePrefs = useLatest(props.savePrefs);
  const cardElement = (id: string) => cardElementIn(scroller.current, id);

  const byId = useMemo(() => new Map(cards.map((card) => [card.id, card])), [cards]);
  const shown = useMemo(
    () =>
      sortCards(
        cards.filter((card) => cardMatchesFilter(card, filter)),
        sort,
      ),
    [cards, filter, sort],
  );
  const options = useMemo(() => cardFilterOptions(cards), [cards]);
  const selectedIds = selection.ids.filter((id) => byId.has(id));
  const current = selectedIds.at(-1) ?? null;
  const active = filterActive(filter);

  const select = (ids: string[], anchor: string | null = selection.anchor) => {
    setSelection({ ids, anchor });
    props.onSelectionChange?.(ids);
  };

  useImperativeHandle(props.handle, () => ({
    selectAll: () =>
      select(
        shown.map((card) => card.id),
        shown[0]?.id ?? null,
      ),
  }));

  // The card (or inspector field) asked for takes the focus once it shows.
  useLayoutEffect(() => {
    if (!focusTarget) return;
    const element = cardElement(focusTarget.id);
    if (!element) return;
    if (focusTarget.field === "heading") headingRef.current?.focus();
    else if (focusTarget.field === "synopsis") synopsisRef.current?.focus();
    else {
      element.focus();
      element.scrollIntoView?.({ block: "nearest" });
    }
    setFocusTarget(null);
  }, [focusTarget, shown]);

  const { prefs, changePrefs, sizePreview, previewSize } = useCardSize({
    scroller,
    cardsBox,
    loadPrefs: props.loadPrefs,
    savePrefs,
  });

  // The view opens with its first card in the middle.
  useEffect(() => {
    if (!props.startScene) return;
    cardElement(props.startScene)?.scrollIntoView?.({ block: "center" });
    // oxlint-disable-next-line react/exhaustive-deps -- only the scene it opens on
  }, []);

  const label = (card: SceneStats) => sceneNumberLabel(card);

  /** Moves `card`'s scene to `target` and keeps the focus on it. */
  const moveCard = (card: SceneStats, target: number) => {
    if (!props.onMove(card.index, target)) return;
    props.onStatus(
      `Moved scene ${label(card)} to position ${target + 1}. Undo with ${shortcutKeys("undo")}.`,
    );
    setFocusTarget({ id: card.id });
  };

  /** The scene position a card dropped in front of shown position `drop` goes in front of. */
  const beforeOf = (drop: number) =>
    drop < shown.length ? shown[drop]!.index : shown[shown.length - 1]!.index + 1;

  const cardDrag = useCardDrag({
    scroller,
    layout: prefs.layout,
    mayStart: () => {
      if (sort === "script") return true;
      props.onStatus(sortedMoveMessage(sort, true));
      return false;
    },
    targetOf: (from, drop) => moveTargetIndex(shown[from]!.index, beforeOf(drop)),
    onDrop: (id, target) => {
      const card = byId.get(id);
      if (card) moveCard(card, target);
    },
  });

  const addScene = (position: number) => {
    setFilter(emptyCardFilter);
    const id = props.onNewScene(position);
    if (!id) return;
    select([id], id);
    setFocusTarget({ id, field: "heading" });
  };
  const newAfter = (card: SceneStats | null) => addScene(card ? card.index + 1 : cards.length);

  const deleteCard = (card: SceneStats) => {
    const at = shown.findIndex((candidate) => candidate.id === card.id);
    const next = shown[at + 1] ?? shown[at - 1];
    select(next ? [next.id] : [], next?.id ?? null);
    props.onDeleteScene(card.index);
    if (next) setFocusTarget({ id: next.id });
  };

  const openMenu = (card: SceneStats, x: number, y: number) => {
    if (!selectedIds.includes(card.id)) select([card.id], card.id);
    setCardMenu({
      id: card.id,
      x: Math.min(x, window.innerWidth - 240),
      y: Math.min(y, window.innerHeight - 320),
    });
  };

  const editSynopsis = (card: SceneStats) => {
    select([card.id], card.id);
    if (!prefs.inspectorOpen) changePrefs({ inspectorOpen: true });
    setFocusTarget({ id: card.id, field: "synopsis" });
  };

  const menuEntries = (card: SceneStats): MenuEntry[] => {
    const inSelection = selectedIds.includes(card.id);
    const targets = inSelection ? selectedIds : [card.id];
    const entries: MenuEntry[] = [
      {
        type: "item",
        label: "Open in Script",
        shortcut: "Enter",
        onSelect: () => props.onOpenScene(card.id),
      },
      { type: "item", label: "Edit Synopsis", shortcut: "F2", onSelect: () => editSynopsis(card) },
      {
        type: "colors",
        label: "Scene colour",
        value: card.color ?? null,
        onPick: (color) => props.onUpdateScenes(targets, { color }),
      },
      { type: "separator" },
      { type: "item", label: "New Scene After", icon: "plus", onSelect: () => newAfter(card) },
    ];
    if ((props.beatCounts.get(card.id) ?? 0) > 0) {
      entries.push({
        type: "item",
        label: "Show Linked Beats",
        onSelect: () => props.onShowBeats(card.id),
      });
    }
    entries.push(
      { type: "separator" },
      {
        type: "item",
        label: "Delete Scene",
        icon: "trash",
        danger: true,
        onSelect: () => deleteCard(card),
      },
    );
    return entries;
  };

  const { onCardsKey, onViewKey } = cardKeyHandlers({
    scroller,
    searchRef,
    prefs,
    changePrefs,
    byId,
    shown,
    sort,
    selection,
    select,
    moveCard,
    setFocusTarget,
    editSynopsis,
    openMenu,
    onOpenScene: props.onOpenScene,
    onStatus: props.onStatus,
    onUndo: props.onUndo,
    onRedo: props.onRedo,
  });

  const tabStop = shown.some((card) => card.id === current) ? current : (shown[0]?.id ?? null);
  const selectedCards = selectedIds.map((id) => byId.get(id)!);
  const dragging = cardDrag.drag?.slots ? cardDrag.drag : null;
  const draggedCard = dragging ? byId.get(dragging.id) : undefined;
  const menuCard = cardMenu ? byId.get(cardMenu.id) : undefined;
  const style = { "--card-zoom": String(prefs.zoom) } as CSSProperties;
  if (prefs.layout === "grid" && prefs.columns > 0) {
    (style as Record<string, string>)["--card-columns"] = String(prefs.columns);
  }

  // The cards' handlers read the view as it is now through `now`, so the cards themselves can
  // keep one actions object and skip renders that change nothing of theirs.
  const now = useLatest({
    selectedIds,
    selection,
    shown,
    press: cardDrag.press,
    swallowClick: cardDrag.swallowClick,
    select,
    openMenu,
  });
  const [actions] = useState<IndexCardActions>(() => ({
    pointerDown(card, slot, event) {
      if (event.button !== 0) return;
      const { selectedIds: ids } = now.current;
      const plain = !(event.ctrlKey || event.metaKey || event.shiftKey);
      if (plain && !ids.includes(card.id)) now.current.select([card.id], card.id);
      now.current.press(card.id, slot, event);
    },
    click(card, slot, event) {
      const { selectedIds: ids, selection: current, shown: list } = now.current;
      if (now.current.swallowClick()) return;
      if (event.ctrlKey || event.metaKey) {
        const next = ids.includes(card.id) ? ids.filter((id) => id !== card.id) : [...ids, card.id];
        now.current.select(next, card.id);
      } else if (event.shiftKey && current.anchor) {
        const from = list.findIndex((c) => c.id === current.anchor);
        const [a, b] = [Math.min(from, slot), Math.max(from, slot)];
        const run = list
          .slice(a, b + 1)
          .map((c) => c.id)
          .filter((id) => id !== card.id);
        now.current.select([...run, card.id]);
      } else now.current.select([card.id], card.id);
    },
    open: (card) => latest.current.onOpenScene(card.id),
    menu: (card, x, y) => now.current.openMenu(card, x, y),
    showBeats: (card) => latest.current.onShowBeats(card.id),
  }));

  const area =
    cards.length === 0 ? (
      <div className="index-cards__empty">
        <h2>No scenes yet</h2>
        <p>Every scene heading in the script becomes an index card here.</p>
        <button
          type="button"
          className="dialog-button dialog-button--primary"
          onClick={() => addScene(0)}
        >
          New Scene
        </button>
      </div>
    ) : shown.length === 0 ? (
      <div className="index-cards__empty">
        <h2>No scenes match</h2>
        <p>Nothing in the script matches the search and filters.</p>
        <button type="button" className="dialog-button" onClick={() => setFilter(emptyCardFilter)}>
          Clear filters
        </button>
      </div>
    ) : (
      <div
        ref={cardsBox}
        className={[
          "index-cards__cards",
          prefs.layout === "list" && "is-list",
          `is-${prefs.height}`,
          prefs.columns > 0 && prefs.layout === "grid" && "has-columns",
          dragging && "is-reordering",
        ]
          .filter(Boolean)
          .join(" ")}
        style={
          sizePreview
            ? {
                transform: `scale(${sizePreview.zoom / prefs.zoom})`,
                transformOrigin: `0 ${sizePreview.originY}px`,
              }
            : undefined
        }
        onPointerDown={(event) => {
          if (event.target === event.currentTarget) select([], null);
        }}
      >
        {/* The list box holds only the cards; its box is the grid's, so the new-scene tile
            beside it (a button, not an option) takes the next slot of the grid. */}
        <div
          className="index-cards__list"
          role="listbox"
          aria-label="Index cards"
          aria-multiselectable="true"
          onKeyDown={onCardsKey}
        >
          {shown.map((card, slot) => (
            <IndexCard
              key={card.id}
              card={card}
              slot={slot}
              fields={prefs.fields}
              tint={prefs.tint}
              beats={props.beatCounts.get(card.id) ?? 0}
              selected={selectedIds.includes(card.id)}
              tabStop={card.id === tabStop}
              dragged={dragging?.id === card.id}
              shift={cardDrag.shiftOf(slot)}
              actions={actions}
              others={props.others?.get(card.id)}
            />
          ))}
        </div>
        {sort === "script" && !active && (
          <button
            type="button"
            className="index-cards__new-tile"
            title="Add a new scene at the end of the script"
            onClick={() => addScene(cards.length)}
          >
            + New Scene
          </button>
        )}
      </div>
    );

  return (
    <div className="index-cards" onKeyDown={onViewKey}>
      <IndexCardsToolbar
        prefs={prefs}
        onPrefs={changePrefs}
        sizePreview={sizePreview?.zoom ?? null}
        onSizePreview={previewSize}
        filter={filter}
        onFilter={setFilter}
        options={options}
        sort={sort}
        onSort={setSort}
        shownCount={shown.length}
        totalCount={cards.length}
        hasSelection={current !== null}
        menu={toolbarMenu}
        onMenu={setToolbarMenu}
        searchRef={searchRef}
        onBack={props.onBack}
        onNewScene={() => newAfter(current ? (byId.get(current) ?? null) : null)}
      />
      <div
        className={
          prefs.inspectorOpen ? "index-cards__columns has-inspector" : "index-cards__columns"
        }
      >
        <div ref={scroller} className="index-cards__scroll" style={style}>
          {sort !== "script" && (
            <div className="index-cards__notice" role="status">
              Sorted by {cardSortLabels[sort].toLocaleLowerCase()}: the script is unchanged. Switch
              to script order to move scenes.
              <button type="button" className="dialog-button" onClick={() => setSort("script")}>
                Script order
              </button>
            </div>
          )}
          {area}
        </div>
        {prefs.inspectorOpen && (
          <CardInspector
            cards={cards}
            selected={selectedCards}
            showing={active ? shown.length : null}
            beatCounts={props.beatCounts}
            locations={props.locations}
            headingRef={headingRef}
            synopsisRef={synopsisRef}
            onUpdate={props.onUpdateScenes}
            onOpen={props.onOpenScene}
            onNewAfter={newAfter}
            onDelete={deleteCard}
            onShowBeats={props.onShowBeats}
            onCharacter={(character) => setFilter({ ...filter, character })}
            onColor={(color) => setFilter({ ...filter, color })}
            onUndo={props.onUndo}
            onRedo={props.onRedo}
          />
        )}
      </div>
      {dragging && draggedCard && (
        <div
          className="index-cards__ghost"
          style={{ left: dragging.x - dragging.grabX, top: dragging.y - dragging.grabY }}
          aria-hidden="true"
        >
          <span className="index-card__number">{label(draggedCard)}</span>{" "}
          <span className="index-card__heading">
            {draggedCard.heading.trim() || "Untitled scene"}
          </span>
          {draggedCard.synopsis && <p className="index-card__synopsis">{draggedCard.synopsis}</p>}
          {selectedIds.length > 1 && selectedIds.includes(draggedCard.id) && (
            <p className="index-cards__ghost-note">Moves this scene only</p>
          )}
        </div>
      )}
      {cardMenu && menuCard && (
        <ContextMenu
          x={cardMenu.x}
          y={cardMenu.y}
          label={`Scene ${label(menuCard)}`}
          entries={menuEntries(menuCard)}
          onClose={() => setCardMenu(null)}
        />
      )}
    </div>
  );
}
