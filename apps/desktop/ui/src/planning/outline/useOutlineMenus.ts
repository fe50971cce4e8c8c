/**
 * The outline editor's context menus: an item's (rename, colour, go to, show, page goal, beat
 * link, delete) and a layer's (add an item there, add, rename, move and delete layers).
 */

import { useState } from "react";
import type { MenuEntry } from "../../kit/ContextMenu";
import { maxOutlineLayers } from "../../editor/outline/outlineCommands";
import type { OutlineLanesProps } from "./OutlineLanes";
import type { OutlineRow } from "./outlinePageMap";
import { outlineItemTitle } from "./outlinePlacement";

/** What is being renamed in place. */
export type Renaming = { kind: "item"; id: string } | { kind: "layer"; level: number } | null;
type Menu = { x: number; y: number; label: string; entries: MenuEntry[] } | null;

interface OutlineMenusOptions {
  props: OutlineLanesProps;
  rename: (renaming: Renaming) => void;
  addAt: (level: number, page: number) => void;
}

/** The open menu and the two that open it. */
export function useOutlineMenus({ props, rename: setRenaming, addAt }: OutlineMenusOptions) {
  const { layout, layers, beats } = props;
  const [menu, setMenu] = useState<Menu>(null);
  const layerName = (level: number) => layers[level - 1] || `Outline ${level}`;

  const itemMenu = (row: OutlineRow, at: { x: number; y: number }) => {
    const { item } = row;
    const beat = item.beat_id ? beats(item.beat_id) : undefined;
    const entries: MenuEntry[] = [
      {
        type: "item",
        label: beat ? "Rename beat" : "Rename",
        onSelect: () => setRenaming({ kind: "item", id: item.id }),
      },
      {
        type: "colors",
        label: "Colour",
        value: item.color ?? null,
        onPick: (color) => props.onColorItem(item.id, color),
      },
      {
        type: "item",
        label: "Go to its first line",
        onSelect: () => props.onJumpElement(row.start),
      },
    ];
    const openItem = props.onOpenItem;
    if (openItem) {
      entries.push({ type: "item", label: "Show in Navigator", onSelect: () => openItem(item) });
    }
    const showBeat = props.onShowBeat;
    if (beat && item.beat_id && showBeat) {
      const id = item.beat_id;
      entries.push({ type: "item", label: "Show on the Beat Board", onSelect: () => showBeat(id) });
    }
    if (item.goal) {
      entries.push({
        type: "item",
        label: "Remove page goal",
        onSelect: () => props.onRemoveGoal(item.id),
      });
    }
    if (item.beat_id) {
      entries.push({
        type: "item",
        label: "Unlink from beat",
        onSelect: () => props.onUnlinkBeat(item.id),
      });
    }
    entries.push({ type: "separator" });
    entries.push({
      type: "item",
      label: "Delete",
      danger: true,
      onSelect: () => props.onDeleteItem(item.id),
    });
    setMenu({ ...at, label: outlineItemTitle(item, beats) || "Outline item", entries });
  };

  const layerMenu = (level: number, at: { x: number; y: number }, page?: number) => {
    const hasItems = layout.rows.some((row) => row.item.level === level);
    const entries: MenuEntry[] = [];
    if (page !== undefined) {
      entries.push({
        type: "item",
        label: `Add an item here (p. ${Math.floor(page)})`,
        onSelect: () => addAt(level, page),
      });
    }
    if (layers.length < maxOutlineLayers) {
      entries.push({ type: "item", label: "Add a layer", onSelect: props.onAddLayer });
    }
    entries.push({
      type: "item",
      label: "Rename layer",
      onSelect: () => setRenaming({ kind: "layer", level }),
    });
    if (level > 1) {
      entries.push({
        type: "item",
        label: "Move layer up",
        onSelect: () => props.onMoveLayer(level, -1),
      });
    }
    if (level < layers.length) {
      entries.push({
        type: "item",
        label: "Move layer down",
        onSelect: () => props.onMoveLayer(level, 1),
      });
    }
    if (layers.length > 1) {
      entries.push({
        type: "item",
        label: hasItems ? "Delete layer and its items" : "Delete layer",
        danger: true,
        onSelect: () => props.onDeleteLayer(level),
      });
    }
    setMenu({ ...at, label: `Layer ${layerName(level)}`, entries });
  };

  return { menu, closeMenu: () => setMenu(null), itemMenu, layerMenu };
}
