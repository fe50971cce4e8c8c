/**
 * The Beat Board's toolbar: back, new beat, the group menu, structures, search and filter, the
 * match counter, and the view toggles and zoom controls on the right.
 */

import { shortcutKeys, withShortcut } from "../kit/keyboardShortcuts";
import type { ReactNode } from "react";
import { boardIconPaths } from "../icons/boardIcons";
import { BoardIcon, RibbonIcon } from "../icons/icons";
import { beatColorLabels, beatColors } from "../kit/beatColors";
import type { NormalBeatBoard } from "../model/boardRecords";
import { emptyBeatFilter, foldCase, isBeatFilterActive, type BeatFilter } from "./model/filter";
import { boardGroupKinds, groupKindLabel } from "./model/groups";
import type { BoardPrefs } from "./boardPrefs";
import { groupMenuLabels, type BoardCommands } from "./boardMenus";
import { maxZoom, minZoom } from "./boardView";

export type ToolbarMenu = "group" | "filter" | null;

interface BoardToolbarProps {
  board: NormalBeatBoard;
  filter: BeatFilter;
  matching: number;
  prefs: BoardPrefs;
  zoom: number;
  menu: ToolbarMenu;
  characters: readonly string[];
  tags: readonly string[];
  outlineOpen?: boolean;
  onToggleOutline?: () => void;
  commands: BoardCommands;
  onBack: () => void;
  onMenu: (menu: ToolbarMenu) => void;
  onFilter: (filter: BeatFilter) => void;
  onZoomBy: (factor: number) => void;
}

function ToolButton(props: {
  icon: string;
  text?: string;
  title: string;
  label?: string;
  pressed?: boolean;
  disabled?: boolean;
  onClick: () => void;
  children?: ReactNode;
}) {
  return (
    <button
      type="button"
      className="board-toolbar__button"
      title={props.title}
      aria-label={props.label}
      aria-pressed={props.pressed}
      disabled={props.disabled}
      onClick={props.onClick}
    >
      {props.icon in boardIconPaths ? (
        <BoardIcon name={props.icon} size={16} />
      ) : (
        <RibbonIcon name={props.icon} size={16} />
      )}
      {props.text && <span>{props.text}</span>}
      {props.children}
    </button>
  );
}

export function BoardToolbar(props: BoardToolbarProps) {
  const { board, filter, prefs, zoom, menu, commands } = props;
  const active = isBeatFilterActive(filter);
  const toggle = (which: Exclude<ToolbarMenu, null>) => props.onMenu(menu === which ? null : which);
  return (
    <div className="board-toolbar" role="toolbar" aria-label="Beat Board">
      <ToolButton icon="back" text="Script" title="Back to the script" onClick={props.onBack} />
      <span className="board-toolbar__name">Beat Board</span>
      <ToolButton
        icon="plus"
        text="Beat"
        title="New beat (or double-click the board)"
        onClick={() => commands.newBeatAt()}
      />
      <span className="board-toolbar__anchor">
        <ToolButton
          icon="group"
          text="Group"
          title="Add an act, sequence, storyline or other group"
          pressed={menu === "group"}
          onClick={() => toggle("group")}
        />
        {menu === "group" && (
          <div className="board-toolbar__menu" role="menu" aria-label="Group" data-board-overlay="">
            {boardGroupKinds.map((kind) => (
              <button
                key={kind}
                type="button"
                role="menuitem"
                onClick={() => {
                  props.onMenu(null);
                  commands.newGroup(kind);
                }}
              >
                {groupMenuLabels[kind]}
              </button>
            ))}
            <hr />
            <button
              type="button"
              role="menuitem"
              onClick={() => {
                props.onMenu(null);
                commands.openStructures();
              }}
            >
              Story Structure…
            </button>
          </div>
        )}
      </span>
      <ToolButton
        icon="structure"
        text="Structure"
        title="Lay out a story structure: three acts, the Story Circle, the Hero's Journey and more"
        onClick={() => commands.openStructures()}
      />
      <span className="board-toolbar__divider" />
      <label className="board-toolbar__search">
        <BoardIcon name="search" size={14} />
        <input
          type="search"
          placeholder="Find beats"
          aria-label="Find beats"
          spellCheck={false}
          value={filter.query}
          onChange={(e) => props.onFilter({ ...filter, query: e.target.value })}
          onKeyDown={(e) => {
            if (e.key === "Escape") {
              e.preventDefault();
              e.stopPropagation();
              props.onFilter({ ...filter, query: "" });
            }
          }}
        />
      </label>
      <span className="board-toolbar__anchor">
        <ToolButton
          icon="filter"
          text="Filter"
          title="Show only some beats"
          pressed={active}
          onClick={() => toggle("filter")}
        />
        {menu === "filter" && (
          <FilterPanel
            board={board}
            filter={filter}
            characters={props.characters}
            tags={props.tags}
            onFilter={props.onFilter}
          />
        )}
      </span>
      {active && (
        <span className="board-toolbar__matches">
          {props.matching} of {board.beats.length}
          <button
            type="button"
            className="board-toolbar__clear"
            aria-label="Clear search and filters"
            onClick={() => props.onFilter(emptyBeatFilter)}
          >
            ×
          </button>
        </span>
      )}
      <span className="board-toolbar__spacer" />
      <ToolButton
        icon="grid"
        title="Show grid"
        label="Show grid"
        pressed={prefs.showGrid}
        onClick={() => commands.togglePref("showGrid")}
      />
      <ToolButton
        icon="magnet"
        title="Snap to grid (otherwise beats snap softly to each other; hold Alt to drag freely)"
        label="Snap to grid"
        pressed={prefs.snapToGrid}
        onClick={() => commands.togglePref("snapToGrid")}
      />
      <span className="board-toolbar__divider" />
      <ToolButton
        icon="zoomOut"
        title={withShortcut("Zoom out", "zoomOut")}
        label="Zoom out"
        disabled={zoom <= minZoom}
        onClick={() => props.onZoomBy(1 / 1.2)}
      />
      <button
        type="button"
        className="board-toolbar__zoom"
        title={`Zoom to 100% (${shortcutKeys("zoomReset")} or Shift 0)`}
        onClick={() => commands.zoomTo100()}
      >
        {Math.round(zoom * 100)}%
      </button>
      <ToolButton
        icon="zoomIn"
        title={withShortcut("Zoom in", "zoomIn")}
        label="Zoom in"
        disabled={zoom >= maxZoom}
        onClick={() => props.onZoomBy(1.2)}
      />
      <ToolButton
        icon="fit"
        title="Fit the whole board (Shift 1)"
        label="Fit the whole board"
        disabled={board.beats.length === 0 && board.groups.length === 0}
        onClick={() => commands.fit()}
      />
      <span className="board-toolbar__divider" />
      {props.onToggleOutline && (
        <ToolButton
          icon="outlineBar"
          title="Show or hide the outline under the board. Drag a beat onto it to plan its pages"
          label="Outline"
          pressed={!!props.outlineOpen}
          onClick={props.onToggleOutline}
        />
      )}
      <ToolButton
        icon="panel"
        title="Show or hide the details panel"
        label="Details panel"
        pressed={prefs.inspectorOpen}
        onClick={() => commands.togglePref("inspectorOpen")}
      />
    </div>
  );
}

interface FilterPanelProps {
  board: NormalBeatBoard;
  filter: BeatFilter;
  characters: readonly string[];
  tags: readonly string[];
  onFilter: (filter: BeatFilter) => void;
}

function FilterPanel({ board, filter, characters, tags, onFilter }: FilterPanelProps) {
  const used = new Set(board.beats.flatMap((b) => (b.characters ?? []).map(foldCase)));
  const names = characters.filter((name) => used.has(foldCase(name)));
  const set = (change: Partial<BeatFilter>) => onFilter({ ...filter, ...change });
  return (
    <div className="board-filter" role="group" aria-label="Filter beats" data-board-overlay="">
      <label>
        Character
        <select
          value={filter.character ?? ""}
          onChange={(e) => set({ character: e.target.value || null })}
        >
          <option value="">Any character</option>
          {names.map((name) => (
            <option key={name} value={name}>
              {name}
            </option>
          ))}
        </select>
      </label>
      <label>
        Tag
        <select value={filter.tag ?? ""} onChange={(e) => set({ tag: e.target.value || null })}>
          <option value="">Any tag</option>
          {tags.map((tag) => (
            <option key={tag} value={tag}>
              #{tag}
            </option>
          ))}
        </select>
      </label>
      <label>
        Group
        <select
          value={filter.groupId ?? ""}
          onChange={(e) => set({ groupId: e.target.value || null })}
        >
          <option value="">Anywhere on the board</option>
          {board.groups.map((group) => (
            <option key={group.id} value={group.id}>
              {group.name || groupKindLabel(group.kind)}
            </option>
          ))}
        </select>
      </label>
      <label>
        Script
        <select
          value={filter.link}
          onChange={(e) => set({ link: e.target.value as BeatFilter["link"] })}
        >
          <option value="any">Linked or not</option>
          <option value="linked">Linked to a scene</option>
          <option value="unlinked">Not linked yet</option>
        </select>
      </label>
      <div className="board-filter__colors" role="group" aria-label="Colour">
        {beatColors.map((color) => (
          <button
            key={color}
            type="button"
            className="board-swatch"
            style={{ background: `var(--beat-${color})` }}
            aria-label={beatColorLabels[color]}
            title={beatColorLabels[color]}
            aria-pressed={filter.color === color}
            onClick={() => set({ color: filter.color === color ? null : color })}
          />
        ))}
      </div>
      <button
        type="button"
        className="dialog-button"
        disabled={!isBeatFilterActive(filter)}
        onClick={() => onFilter(emptyBeatFilter)}
      >
        Clear filters
      </button>
    </div>
  );
}
