import {
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type KeyboardEvent,
} from "react";
import { beatColorCss, beatColorLabels, beatColors, type BeatColor } from "./beatColors";
import { BoardIcon } from "../icons/icons";
import { clampMenuPosition, menuPositionAt, submenuCorner, type MenuPoint } from "./menuPlacement";
import { takeDownTooltip } from "./tooltipTakedown";
import { useLatest } from "./useLatest";

// The floating menu opened at a pointer position. The opener keeps the open state (position and
// entries), renders the menu while it is open and removes it when the menu calls onClose. Each
// level is a ContextMenuPanel; a submenu is another panel rendered inside its parent's element,
// so that one containment test covers the whole menu and keys pressed in a submenu reach the
// submenu's handler first.

/** An action, a check item (with `checked`) or, with `children`, an entry that opens a submenu. */
export interface MenuItemEntry {
  type: "item";
  label: string;
  /** A board icon name. */
  icon?: string;
  /** Shown at the right, such as "Ctrl+D". */
  shortcut?: string;
  /** Present (true or false) on a check item. */
  checked?: boolean;
  danger?: boolean;
  /** Runs after the whole menu was closed. */
  onSelect?: () => void;
  /** The entries of this entry's submenu. */
  children?: readonly MenuEntry[];
}

/** A thin rule between groups of entries. */
interface MenuSeparatorEntry {
  type: "separator";
}

/** A small non-interactive heading. */
interface MenuLabelEntry {
  type: "label";
  text: string;
}

/** A row of swatches: "No colour" and the nine board colours. */
interface MenuColorsEntry {
  type: "colors";
  /** Accessible name of the row. */
  label: string;
  /** The current colour, or null for none. */
  value: string | null;
  /** Runs after the whole menu was closed, with the colour picked or null for "No colour". */
  onPick: (color: BeatColor | null) => void;
}

/** One entry of a menu. */
export type MenuEntry = MenuItemEntry | MenuSeparatorEntry | MenuLabelEntry | MenuColorsEntry;

/** Props of `ContextMenu`. */
interface ContextMenuProps {
  /** Requested left edge in window coordinates, CSS pixels. */
  x: number;
  /** Requested top edge in window coordinates, CSS pixels. */
  y: number;
  /** The menu's accessible name. */
  label: string;
  entries: readonly MenuEntry[];
  /** Asks the opener to remove the menu. */
  onClose: () => void;
}

/**
 * A context menu: the root panel, focused on its first entry, closed by a press or a wheel
 * movement outside every panel of the menu, by the window losing focus and by a resize.
 */
export function ContextMenu(props: ContextMenuProps) {
  const rootRef = useRef<HTMLDivElement | null>(null);
  const onClose = useLatest(props.onClose);

  useEffect(() => {
    takeDownTooltip();
    const close = () => onClose.current();
    // Caught before the target sees it, so a press that starts something else closes first.
    const closeUnlessInside = (event: Event) => {
      const target = event.target;
      if (!(target instanceof Node && rootRef.current?.contains(target))) close();
    };
    const wheelOptions = { capture: true, passive: true } as const;
    document.addEventListener("pointerdown", closeUnlessInside, true);
    document.addEventListener("wheel", closeUnlessInside, wheelOptions);
    window.addEventListener("blur", close);
    window.addEventListener("resize", close);
    return () => {
      document.removeEventListener("pointerdown", closeUnlessInside, true);
      document.removeEventListener("wheel", closeUnlessInside, wheelOptions);
      window.removeEventListener("blur", close);
      window.removeEventListener("resize", close);
    };
  }, [onClose]);

  return <ContextMenuPanel {...props} autoFocus panelRef={rootRef} />;
}

/** Props of one level of a menu. */
interface ContextMenuPanelProps extends ContextMenuProps {
  /** Present on a submenu: closes it and gives focus back to the entry that opened it. */
  onBack?: () => void;
  /** Focus the first entry once shown. */
  autoFocus: boolean;
  /** Receives the panel's element. */
  panelRef?: { current: HTMLDivElement | null };
}

interface OpenSubmenu {
  index: number;
  x: number;
  y: number;
  focus: boolean;
  /** Counts openings, so that every opening mounts a fresh panel that clamps and focuses anew. */
  serial: number;
}

/** One level of a menu, with at most one open submenu. */
function ContextMenuPanel(props: ContextMenuPanelProps) {
  const { x, y, label, entries, onClose, onBack, autoFocus, panelRef } = props;
  const ownRef = useRef<HTMLDivElement | null>(null);
  const isSubmenu = onBack !== undefined;
  const [position, setPosition] = useState<MenuPoint>({ left: x, top: y });
  const [submenu, setSubmenu] = useState<OpenSubmenu | null>(null);
  const setPanel = useCallback(
    (element: HTMLDivElement | null) => {
      ownRef.current = element;
      if (panelRef) panelRef.current = element;
    },
    [panelRef],
  );

  useLayoutEffect(() => {
    const panel = ownRef.current;
    if (!panel) return;
    const { width, height } = panel.getBoundingClientRect();
    // A submenu's corner already sits on the side of its entry where it fits; a menu opened at
    // the pointer flips above or left of it when there is no room below or right.
    const place = isSubmenu ? clampMenuPosition : menuPositionAt;
    setPosition(place(x, y, width, height, window.innerWidth, window.innerHeight));
  }, [x, y, isSubmenu]);

  useEffect(() => {
    if (autoFocus) focusableEntries(ownRef.current)[0]?.focus();
    // oxlint-disable-next-line react/exhaustive-deps -- focus is taken once, when the panel is shown
  }, []);

  const openSubmenu = (index: number, button: HTMLElement, focus: boolean) => {
    const corner = submenuCorner(button.getBoundingClientRect(), window.innerWidth);
    setSubmenu((open) => ({ index, ...corner, focus, serial: (open?.serial ?? 0) + 1 }));
  };

  const closeSubmenuAndFocusEntry = () => {
    if (!submenu) return;
    const index = submenu.index;
    setSubmenu(null);
    entryButton(ownRef.current, index)?.focus();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const panel = ownRef.current;
    const target = event.target;
    // Keys pressed in a submenu belong to the submenu's own handler.
    if (!panel || !(target instanceof HTMLElement)) return;
    if (target.closest(".board-context-menu") !== panel) return;
    const index = target.dataset.index === undefined ? -1 : Number(target.dataset.index);
    const entry = entries[index];
    const opensSubmenu = entry?.type === "item" && entry.children !== undefined;
    let handled = true;
    switch (event.key) {
      case "ArrowDown":
      case "ArrowUp":
        moveFocus(panel, target, event.key === "ArrowDown" ? 1 : -1);
        break;
      case "ArrowRight":
      case "Enter":
      case " ":
        // Elsewhere Enter and Space keep the button's own activation: a click.
        if (opensSubmenu) openSubmenu(index, target, true);
        else handled = false;
        break;
      case "ArrowLeft":
        if (onBack) onBack();
        else handled = false;
        break;
      case "Escape":
        onClose();
        break;
      default:
        handled = false;
    }
    if (handled) {
      event.preventDefault();
      event.stopPropagation();
    }
  };

  const open = submenu ? entries[submenu.index] : undefined;
  const openChildren = open?.type === "item" ? open.children : undefined;

  return (
    <div
      ref={setPanel}
      className="board-context-menu board-overlay"
      role="menu"
      aria-label={label}
      style={{ position: "fixed", left: position.left, top: position.top }}
      onKeyDown={onKeyDown}
      onContextMenu={(event) => event.preventDefault()}
    >
      {entries.map((entry, index) => {
        switch (entry.type) {
          case "separator":
            return <div key={index} className="board-context-menu__separator" role="separator" />;
          case "label":
            return (
              <div key={index} className="board-context-menu__label">
                {entry.text}
              </div>
            );
          case "colors":
            return (
              <ColorRow
                key={index}
                entry={entry}
                onClose={onClose}
                onPointerEnter={() => setSubmenu(null)}
              />
            );
          case "item":
            return (
              <MenuItem
                key={index}
                entry={entry}
                index={index}
                isOpen={submenu?.index === index && openChildren !== undefined}
                onActivate={(button) => {
                  if (entry.children) {
                    openSubmenu(index, button, true);
                  } else {
                    onClose();
                    entry.onSelect?.();
                  }
                }}
                onPointerEnter={(button) => {
                  if (!entry.children) setSubmenu(null);
                  else if (submenu?.index !== index) openSubmenu(index, button, false);
                }}
              />
            );
        }
      })}
      {submenu && open?.type === "item" && openChildren && (
        <ContextMenuPanel
          key={submenu.serial}
          x={submenu.x}
          y={submenu.y}
          label={open.label}
          entries={openChildren}
          onClose={onClose}
          onBack={closeSubmenuAndFocusEntry}
          autoFocus={submenu.focus}
        />
      )}
    </div>
  );
}

interface MenuItemProps {
  entry: MenuItemEntry;
  index: number;
  isOpen: boolean;
  onActivate: (button: HTMLButtonElement) => void;
  onPointerEnter: (button: HTMLButtonElement) => void;
}

function MenuItem({ entry, index, isOpen, onActivate, onPointerEnter }: MenuItemProps) {
  const checkable = entry.checked !== undefined;
  const hasChildren = entry.children !== undefined;
  const classes = [entry.danger && "is-danger", isOpen && "is-open"].filter(Boolean).join(" ");
  return (
    <button
      type="button"
      data-index={index}
      role={checkable ? "menuitemcheckbox" : "menuitem"}
      aria-checked={checkable ? entry.checked : undefined}
      aria-haspopup={hasChildren ? "menu" : undefined}
      aria-expanded={hasChildren ? isOpen : undefined}
      className={classes || undefined}
      onClick={(event) => onActivate(event.currentTarget)}
      onPointerEnter={(event) => onPointerEnter(event.currentTarget)}
    >
      <span className="board-context-menu__icon" aria-hidden="true">
        {checkable ? entry.checked && "✓" : entry.icon && <BoardIcon name={entry.icon} size={14} />}
      </span>
      <span className="board-context-menu__text">{entry.label}</span>
      {entry.shortcut && <kbd>{entry.shortcut}</kbd>}
      {hasChildren && (
        <span className="board-context-menu__more" aria-hidden="true">
          ›
        </span>
      )}
    </button>
  );
}

interface ColorRowProps {
  entry: MenuColorsEntry;
  onClose: () => void;
  onPointerEnter: () => void;
}

function ColorRow({ entry, onClose, onPointerEnter }: ColorRowProps) {
  const pick = (color: BeatColor | null) => {
    onClose();
    entry.onPick(color);
  };
  return (
    <div role="group" aria-label={entry.label} className="board-context-menu__colors">
      <button
        type="button"
        className="board-swatch board-swatch--none"
        title="No colour"
        aria-label="No colour"
        aria-pressed={entry.value === null}
        onClick={() => pick(null)}
        onPointerEnter={onPointerEnter}
      />
      {beatColors.map((color) => (
        <button
          key={color}
          type="button"
          className="board-swatch"
          title={beatColorLabels[color]}
          aria-label={beatColorLabels[color]}
          aria-pressed={entry.value === color}
          style={{ background: beatColorCss(color) }}
          onClick={() => pick(color)}
          onPointerEnter={onPointerEnter}
        />
      ))}
    </div>
  );
}

// The panel's own focusable entries in document order: its item buttons and the buttons of its
// colour rows, never those of a submenu inside it.
function focusableEntries(panel: HTMLElement | null): HTMLElement[] {
  if (!panel) return [];
  const found: HTMLElement[] = [];
  for (const child of Array.from(panel.children)) {
    if (child instanceof HTMLButtonElement) found.push(child);
    else if (child.getAttribute("role") === "group") {
      found.push(...Array.from(child.querySelectorAll<HTMLElement>("button")));
    }
  }
  return found;
}

function entryButton(panel: HTMLElement | null, index: number): HTMLElement | undefined {
  return focusableEntries(panel).find((button) => button.dataset.index === String(index));
}

// Focus the next (step 1) or previous (step -1) entry, wrapping at both ends.
function moveFocus(panel: HTMLElement, from: HTMLElement, step: 1 | -1): void {
  const entries = focusableEntries(panel);
  if (entries.length === 0) return;
  const current = entries.indexOf(from);
  const next =
    current < 0
      ? step === 1
        ? 0
        : entries.length - 1
      : (current + step + entries.length) % entries.length;
  entries[next]?.focus();
}
