/**
 * The canvas's right-click menu: the item under the pointer decides what it is for (the whole
 * selection when the item is in it, else the item alone, which becomes the selection; nothing
 * over empty space), and the menu opens at the pointer. Closing it gives the focus back.
 */

import { useRef, useState, type MouseEvent as ReactMouseEvent, type RefObject } from "react";
import { ContextMenu, type MenuEntry } from "../kit/ContextMenu";
import { boardMenu, type MenuInput } from "./boardMenus";
import { inField } from "./boardKeys";
import { boardPointAt, type BoardView } from "./boardView";

interface ContextMenuContext extends Omit<MenuInput, "ids" | "point"> {
  view: BoardView;
  selection: readonly string[];
  viewport: RefObject<HTMLElement | null>;
  setSelection: (ids: string[]) => void;
  /** Closes the toolbar's menus. */
  closeToolbarMenu: () => void;
  focusViewport: () => void;
}

export function useBoardContextMenu(context: ContextMenuContext) {
  const [open, setOpen] = useState<{
    x: number;
    y: number;
    title: string;
    entries: MenuEntry[];
  } | null>(null);
  const latest = useRef(context);
  latest.current = context;

  const onContextMenu = (e: ReactMouseEvent<HTMLElement>) => {
    const ctx = latest.current;
    const target = e.target as Element;
    const viewport = ctx.viewport.current;
    if (inField(target) || target.closest("[data-board-overlay]") || !viewport) return;
    e.preventDefault();
    ctx.closeToolbarMenu();
    const hit =
      target.closest("[data-item-id][data-item-kind]")?.getAttribute("data-item-id") ?? null;
    let ids: string[] = [];
    if (hit) {
      ids = ctx.selection.includes(hit) ? [...ctx.selection] : [hit];
      if (!ctx.selection.includes(hit)) ctx.setSelection([hit]);
    } else ctx.setSelection([]);
    const box = viewport.getBoundingClientRect();
    const point = boardPointAt(ctx.view, { x: e.clientX - box.left, y: e.clientY - box.top });
    const built = boardMenu({ ...ctx, ids, point });
    setOpen({ x: e.clientX, y: e.clientY, ...built });
  };

  const menu = open && (
    <ContextMenu
      x={open.x}
      y={open.y}
      label={open.title}
      entries={open.entries}
      onClose={() => {
        setOpen(null);
        latest.current.focusViewport();
      }}
    />
  );

  return { onContextMenu, menu };
}
