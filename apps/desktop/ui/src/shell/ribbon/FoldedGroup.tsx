// A ribbon group folded into one drop-down button, for a tab wider than the window: the button
// shows the group's icon and label, and its menu shows the group's controls as the group would.

import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { RibbonIcon } from "../../icons/icons";
import { takeDownTooltip } from "../../kit/tooltipTakedown";
import { groupIconFallback, groupIcons } from "./ribbonFit";

/** The gap kept between the menu and the window's edges. */
const edge = 4;

/** The folded group `label` whose menu holds `children`. */
export function FoldedGroup({ label, children }: { label: string; children: ReactNode }) {
  const [menu, setMenu] = useState<{ left: number; top: number } | null>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menuRef = useRef<HTMLDivElement>(null);
  // The last press inside the group (its menus included, through React's tree), so that the
  // window's listener, which hears the same press after, leaves the menu open.
  const pressInside = useRef<Event | null>(null);

  const close = (focusButton: boolean) => {
    setMenu(null);
    if (focusButton) button.current?.focus();
  };

  useEffect(() => {
    if (!menu) return;
    takeDownTooltip();
    menuRef.current?.querySelector<HTMLElement>("button:enabled, select:enabled")?.focus();
    const onPress = (event: MouseEvent) => {
      if (event !== pressInside.current) setMenu(null);
    };
    const onResize = () => setMenu(null);
    window.addEventListener("mousedown", onPress);
    window.addEventListener("resize", onResize);
    return () => {
      window.removeEventListener("mousedown", onPress);
      window.removeEventListener("resize", onResize);
    };
  }, [menu]);

  // A menu that would run past the window's right edge moves left, up to its left edge.
  useLayoutEffect(() => {
    const element = menuRef.current;
    if (!menu || !element) return;
    const right = menu.left + element.offsetWidth;
    if (right <= window.innerWidth - edge) return;
    const left = Math.max(edge, window.innerWidth - edge - element.offsetWidth);
    if (left !== menu.left) setMenu({ ...menu, left });
  }, [menu]);

  return (
    <div
      className="ribbon-group ribbon-group--folded"
      role="group"
      aria-label={label}
      data-ribbon-group={label}
      data-folded="true"
      onMouseDown={(event) => (pressInside.current = event.nativeEvent)}
    >
      <div className="ribbon-group__content">
        <button
          ref={button}
          type="button"
          className="ribbon-button ribbon-button--large ribbon-group-button"
          title={label}
          aria-haspopup="true"
          aria-expanded={menu !== null}
          onClick={(event) => {
            if (menu) return close(false);
            const box = event.currentTarget.getBoundingClientRect();
            setMenu({ left: Math.max(edge, box.left), top: box.bottom + 2 });
          }}
        >
          <RibbonIcon name={groupIcons[label] ?? groupIconFallback} size={22} />
          <span className="ribbon-group-button__caption">
            <span className="ribbon-button__label">{label}</span>
            <svg width="8" height="8" viewBox="0 0 8 8" aria-hidden="true" focusable="false">
              <path d="M1 2.5l3 3 3-3" fill="none" stroke="currentColor" strokeWidth="1.3" />
            </svg>
          </span>
        </button>
      </div>
      <div className="ribbon-group__label" aria-hidden="true">
        {label}
      </div>
      {menu && (
        <div
          ref={menuRef}
          className="ribbon-group-menu"
          role="group"
          aria-label={`${label} commands`}
          data-focus-owner=""
          style={{ left: menu.left, top: menu.top }}
          onKeyDown={(event) => {
            if (event.key !== "Escape" || event.defaultPrevented) return;
            event.preventDefault();
            close(true);
          }}
          // A command run from the menu closes it; a control that opens a menu of its own
          // leaves it open.
          onClick={(event) => {
            const control = (event.target as Element).closest("button");
            if (control && control !== button.current && !control.hasAttribute("aria-haspopup"))
              close(false);
          }}
          onChange={() => close(false)}
        >
          <div className="ribbon-group__content">{children}</div>
        </div>
      )}
    </div>
  );
}
