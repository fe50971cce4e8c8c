// The index cards view's toolbar: back to the script, a new scene, the search, the Filter and
// Display menus, the sort list, the layout buttons, the card size and the details panel switch.

import { useEffect, useRef, type ReactNode, type RefObject } from "react";
import { withShortcut } from "../../kit/keyboardShortcuts";
import { beatColorCss, beatColorLabels, beatColors } from "../../kit/beatColors";
import { useLatest } from "../../kit/useLatest";
import {
  cardFieldLabels,
  defaultIndexCardPrefs,
  maxCardColumns,
  maxCardZoom,
  minCardZoom,
  type IndexCardPrefs,
} from "./indexCardPrefs";
import {
  cardSortLabels,
  cardSorts,
  emptyCardFilter,
  filterActive,
  filterPartsSet,
  type CardFilter,
  type CardSort,
} from "./indexCards";

/** Props of `IndexCardsToolbar`. */
interface IndexCardsToolbarProps {
  prefs: IndexCardPrefs;
  onPrefs: (changes: Partial<IndexCardPrefs>) => void;
  /** The card size shown while the slider is dragged, before it is set. */
  sizePreview: number | null;
  onSizePreview: (zoom: number) => void;
  filter: CardFilter;
  onFilter: (filter: CardFilter) => void;
  options: { characters: string[]; locations: string[]; times: string[] };
  sort: CardSort;
  onSort: (sort: CardSort) => void;
  shownCount: number;
  totalCount: number;
  hasSelection: boolean;
  menu: "filter" | "display" | null;
  onMenu: (menu: "filter" | "display" | null) => void;
  searchRef: RefObject<HTMLInputElement | null>;
  onBack: () => void;
  onNewScene: () => void;
}

const percent = (zoom: number) => Math.round(zoom * 100);

interface CardSizeSliderProps {
  zoom: number;
  preview: number | null;
  onPreview: (zoom: number) => void;
  onSet: (zoom: number) => void;
}

/**
 * The card-size slider. Each move only previews the size; letting go of it (its change event,
 * which a key press also fires) sets it, and so does closing the menu in the middle of a drag.
 */
function CardSizeSlider(props: CardSizeSliderProps) {
  const input = useRef<HTMLInputElement>(null);
  const latest = useLatest(props);
  useEffect(() => {
    const element = input.current!;
    const onChange = () => latest.current.onSet(Number(element.value));
    element.addEventListener("change", onChange);
    return () => {
      element.removeEventListener("change", onChange);
      // oxlint-disable-next-line react/exhaustive-deps -- a preview still shown as the menu closes is set
      const { preview, onSet } = latest.current;
      if (preview !== null) onSet(preview);
    };
  }, [latest]);
  return (
    <label className="index-cards-menu__field">
      Card size: {percent(props.preview ?? props.zoom)}%
      <input
        ref={input}
        type="range"
        min={minCardZoom}
        max={maxCardZoom}
        step={0.1}
        value={props.preview ?? props.zoom}
        onChange={(event) => props.onPreview(Number(event.target.value))}
      />
    </label>
  );
}

/** The toolbar of the index cards view. */
export function IndexCardsToolbar(props: IndexCardsToolbarProps) {
  const { prefs, filter, menu, onMenu } = props;
  const menuRef = useRef<HTMLDivElement>(null);

  // A press outside the open menu, or Escape, closes it.
  useEffect(() => {
    if (menu === null) return;
    const onDown = (event: PointerEvent) => {
      if (!(event.target instanceof Node && menuRef.current?.contains(event.target))) {
        onMenu(null);
      }
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      onMenu(null);
    };
    document.addEventListener("pointerdown", onDown, true);
    window.addEventListener("keydown", onKey, true);
    return () => {
      document.removeEventListener("pointerdown", onDown, true);
      window.removeEventListener("keydown", onKey, true);
    };
  }, [menu, onMenu]);

  const setFilter = (changes: Partial<CardFilter>) => props.onFilter({ ...filter, ...changes });
  const list = (
    label: string,
    any: string,
    values: string[],
    key: "character" | "location" | "time",
  ) => (
    <label className="index-cards-menu__field">
      {label}
      <select
        value={filter[key] ?? ""}
        onChange={(event) => setFilter({ [key]: event.target.value || null })}
      >
        <option value="">{any}</option>
        {values.map((value) => (
          <option key={value} value={value}>
            {value}
          </option>
        ))}
      </select>
    </label>
  );
  const toggleColor = (color: string) =>
    setFilter({ color: filter.color === color ? null : color });
  const zoomBy = (step: number) =>
    props.onPrefs({ zoom: Math.round((prefs.zoom + step) * 10) / 10 });

  let menuBody: ReactNode = null;
  if (menu === "filter") {
    menuBody = (
      <div className="board-toolbar__menu index-cards-menu" ref={menuRef}>
        {list("Character", "Any character", props.options.characters, "character")}
        {list("Location", "Any location", props.options.locations, "location")}
        {list("Time of day", "Any time", props.options.times, "time")}
        <div className="index-cards-menu__swatches" role="group" aria-label="Colour">
          <button
            type="button"
            className="board-swatch board-swatch--none"
            title="No colour"
            aria-label="No colour"
            aria-pressed={filter.color === "none"}
            onClick={() => toggleColor("none")}
          />
          {beatColors.map((color) => (
            <button
              key={color}
              type="button"
              className="board-swatch"
              title={beatColorLabels[color]}
              aria-label={beatColorLabels[color]}
              aria-pressed={filter.color === color}
              style={{ background: beatColorCss(color) }}
              onClick={() => toggleColor(color)}
            />
          ))}
        </div>
        <button
          type="button"
          disabled={!filterPartsSet(filter)}
          onClick={() => props.onFilter({ ...emptyCardFilter, query: filter.query })}
        >
          Clear filters
        </button>
      </div>
    );
  } else if (menu === "display") {
    menuBody = (
      <div className="board-toolbar__menu index-cards-menu" ref={menuRef}>
        <label className="index-cards-menu__field">
          Columns
          <select
            value={prefs.columns}
            disabled={prefs.layout === "list"}
            onChange={(event) => props.onPrefs({ columns: Number(event.target.value) })}
          >
            <option value={0}>Fit to window</option>
            {Array.from({ length: maxCardColumns }, (_, i) => i + 1).map((n) => (
              <option key={n} value={n}>
                {n} {n === 1 ? "column" : "columns"}
              </option>
            ))}
          </select>
        </label>
        <label className="index-cards-menu__field">
          Card height
          <select
            value={prefs.height}
            onChange={(event) =>
              props.onPrefs({ height: event.target.value as IndexCardPrefs["height"] })
            }
          >
            <option value="compact">Compact</option>
            <option value="standard">Standard</option>
            <option value="tall">Tall</option>
          </select>
        </label>
        <CardSizeSlider
          zoom={prefs.zoom}
          preview={props.sizePreview}
          onPreview={props.onSizePreview}
          onSet={(zoom) => props.onPrefs({ zoom })}
        />
        <fieldset className="index-cards-menu__fields">
          <legend>Show on cards</legend>
          {cardFieldLabels.map(([field, label]) => (
            <label key={field}>
              <input
                type="checkbox"
                checked={prefs.fields[field]}
                onChange={(event) =>
                  props.onPrefs({ fields: { ...prefs.fields, [field]: event.target.checked } })
                }
              />
              {label}
            </label>
          ))}
        </fieldset>
        <label>
          <input
            type="checkbox"
            checked={prefs.tint}
            onChange={(event) => props.onPrefs({ tint: event.target.checked })}
          />
          Tint cards with their scene colour
        </label>
        <button
          type="button"
          onClick={() =>
            props.onPrefs({ ...defaultIndexCardPrefs, inspectorOpen: prefs.inspectorOpen })
          }
        >
          Reset display
        </button>
      </div>
    );
  }

  return (
    <div className="board-toolbar" role="toolbar" aria-label="Index Cards">
      <button
        type="button"
        className="board-toolbar__button"
        title="Back to the script"
        onClick={props.onBack}
      >
        ‹ Script
      </button>
      <span className="board-toolbar__name">Index Cards</span>
      <button
        type="button"
        className="board-toolbar__button"
        title={
          props.hasSelection
            ? "Add a new scene after the selected card"
            : "Add a new scene at the end of the script"
        }
        onClick={props.onNewScene}
      >
        + Scene
      </button>
      <span className="board-toolbar__divider" />
      <label className="board-toolbar__search">
        <input
          ref={props.searchRef}
          type="search"
          aria-label="Find scenes"
          placeholder="Find scenes"
          value={filter.query}
          onChange={(event) => setFilter({ query: event.target.value })}
          onKeyDown={(event) => {
            if (event.key === "Escape" && filter.query !== "") {
              event.stopPropagation();
              setFilter({ query: "" });
            }
          }}
        />
      </label>
      <div className="board-toolbar__anchor">
        <button
          type="button"
          className="board-toolbar__button"
          title="Show only some scenes"
          aria-pressed={filterPartsSet(filter)}
          aria-expanded={menu === "filter"}
          onClick={() => props.onMenu(menu === "filter" ? null : "filter")}
        >
          Filter
        </button>
        {menu === "filter" && menuBody}
      </div>
      {filterActive(filter) && (
        <span className="board-toolbar__matches">
          {props.shownCount} of {props.totalCount}
          <button
            type="button"
            className="board-toolbar__clear"
            aria-label="Clear search and filters"
            onClick={() => props.onFilter(emptyCardFilter)}
          >
            ×
          </button>
        </span>
      )}
      <span className="board-toolbar__spacer" />
      <select
        className="index-cards__sort"
        aria-label="Order of the cards"
        title="Order of the cards. Only Script order can be rearranged."
        value={props.sort}
        onChange={(event) => props.onSort(event.target.value as CardSort)}
      >
        {cardSorts.map((sort) => (
          <option key={sort} value={sort}>
            {cardSortLabels[sort]}
          </option>
        ))}
      </select>
      <button
        type="button"
        className="board-toolbar__button"
        title="Cards in a grid"
        aria-pressed={prefs.layout === "grid"}
        onClick={() => props.onPrefs({ layout: "grid" })}
      >
        ▦
      </button>
      <button
        type="button"
        className="board-toolbar__button"
        title="Cards in a list, one scene per row"
        aria-pressed={prefs.layout === "list"}
        onClick={() => props.onPrefs({ layout: "list" })}
      >
        ☰
      </button>
      <div className="board-toolbar__anchor">
        <button
          type="button"
          className="board-toolbar__button"
          title="Card size, columns, and what the cards show"
          aria-expanded={menu === "display"}
          onClick={() => props.onMenu(menu === "display" ? null : "display")}
        >
          Display
        </button>
        {menu === "display" && menuBody}
      </div>
      <button
        type="button"
        className="board-toolbar__button"
        title={withShortcut("Smaller cards", "zoomOut")}
        disabled={prefs.zoom <= minCardZoom}
        onClick={() => zoomBy(-0.1)}
      >
        −
      </button>
      <button
        type="button"
        className="board-toolbar__zoom"
        title={withShortcut("Card size 100%", "zoomReset")}
        onClick={() => props.onPrefs({ zoom: 1 })}
      >
        {percent(props.sizePreview ?? prefs.zoom)}%
      </button>
      <button
        type="button"
        className="board-toolbar__button"
        title={withShortcut("Larger cards", "zoomIn")}
        disabled={prefs.zoom >= maxCardZoom}
        onClick={() => zoomBy(0.1)}
      >
        +
      </button>
      <button
        type="button"
        className="board-toolbar__button"
        title="Show or hide the details panel"
        aria-pressed={prefs.inspectorOpen}
        onClick={() => props.onPrefs({ inspectorOpen: !prefs.inspectorOpen })}
      >
        Details
      </button>
    </div>
  );
}
