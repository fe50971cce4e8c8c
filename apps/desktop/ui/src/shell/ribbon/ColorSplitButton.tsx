// The split button of a text colour or highlight: the apply half applies the last chosen colour
// (or takes it off when the selection already carries it), the arrow half opens the palette.

import { useEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import { RibbonIcon } from "../../icons/icons";
import { takeDownTooltip } from "../../kit/tooltipTakedown";
import { paletteColorName } from "../../model/characterStyles";
import { colorMenuKinds, type ColorKind } from "./ribbonModel";

/** The menu's width; it is placed so that it ends under the arrow's right edge. */
const menuWidth = 168;

/** Props of `ColorSplitButton`. */
interface ColorSplitButtonProps {
  kind: ColorKind;
  /** The colour at the selection, or null. */
  current: string | null;
  disabled: boolean;
  onSetColor: (kind: ColorKind, color: string | null) => void;
}

/** Where the menu opens for an arrow with the bounding box `box`. */
function colorMenuPosition(box: { right: number; bottom: number }) {
  return { left: Math.max(8, box.right - menuWidth), top: box.bottom + 4 };
}

/** The split button. */
export function ColorSplitButton({ kind, current, disabled, onSetColor }: ColorSplitButtonProps) {
  const { label, none, palette } = colorMenuKinds[kind];
  const [chosen, setChosen] = useState(palette[0]!.value);
  const [menu, setMenu] = useState<{ left: number; top: number } | null>(null);
  const arrow = useRef<HTMLButtonElement>(null);
  const menuRef = useRef<HTMLDivElement>(null);
  const removeReady = current !== null && current.toLowerCase() === chosen.toLowerCase();
  const name = `${label}: ${paletteColorName(kind, chosen)}`;
  const lower = label.toLowerCase();

  useEffect(() => {
    if (!menu) return;
    takeDownTooltip();
    menuRef.current?.querySelector<HTMLButtonElement>("button")?.focus();
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node;
      if (menuRef.current?.contains(target) || arrow.current?.contains(target)) return;
      setMenu(null);
    };
    const onResize = () => setMenu(null);
    window.addEventListener("mousedown", onPress, true);
    window.addEventListener("resize", onResize);
    return () => {
      window.removeEventListener("mousedown", onPress, true);
      window.removeEventListener("resize", onResize);
    };
  }, [menu]);

  const choose = (color: string | null) => {
    if (color !== null) setChosen(color);
    setMenu(null);
    onSetColor(kind, color);
  };
  const swatchGlyph =
    kind === "color" ? (
      <span className="ribbon-glyph ribbon-glyph--color" style={{ textDecorationColor: chosen }}>
        A
      </span>
    ) : (
      <span className="ribbon-highlight-glyph" style={{ borderBottomColor: chosen }}>
        <RibbonIcon name="highlight" size={16} />
      </span>
    );

  return (
    <div className="ribbon-color">
      <button
        type="button"
        className={`ribbon-button ribbon-button--icon ribbon-color__apply${current !== null ? " is-active" : ""}`}
        aria-label={name}
        aria-pressed={current !== null}
        title={removeReady ? `Remove ${lower}` : name}
        disabled={disabled}
        onClick={() => onSetColor(kind, removeReady ? null : chosen)}
      >
        {swatchGlyph}
      </button>
      <button
        ref={arrow}
        type="button"
        className="ribbon-button ribbon-color__arrow"
        aria-label={`Choose ${lower}`}
        title={`Choose ${lower}`}
        aria-haspopup="menu"
        aria-expanded={menu !== null}
        disabled={disabled}
        onClick={(event) =>
          setMenu(menu ? null : colorMenuPosition(event.currentTarget.getBoundingClientRect()))
        }
      >
        <svg width="8" height="8" viewBox="0 0 8 8" aria-hidden="true" focusable="false">
          <path d="M1 2.5l3 3 3-3" fill="none" stroke="currentColor" strokeWidth="1.3" />
        </svg>
      </button>
      {menu &&
        createPortal(
          <div
            ref={menuRef}
            className="ribbon-color-menu"
            role="menu"
            aria-label={label}
            style={{ left: menu.left, top: menu.top }}
            onKeyDown={(event) => {
              if (event.key !== "Escape") return;
              event.preventDefault();
              setMenu(null);
              arrow.current?.focus();
            }}
          >
            <div className="ribbon-color-menu__swatches">
              {palette.map((entry) => (
                <button
                  key={entry.value}
                  type="button"
                  role="menuitemradio"
                  className="ribbon-color-menu__swatch"
                  aria-checked={current?.toLowerCase() === entry.value.toLowerCase()}
                  aria-label={entry.name}
                  title={entry.name}
                  style={{ background: entry.value }}
                  onClick={() => choose(entry.value)}
                />
              ))}
            </div>
            <button
              type="button"
              role="menuitem"
              className="ribbon-color-menu__none"
              onClick={() => choose(null)}
            >
              {none}
            </button>
          </div>,
          document.body,
        )}
    </div>
  );
}
