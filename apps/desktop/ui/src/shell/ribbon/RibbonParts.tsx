// The building blocks of the ribbon's controls: the command button and the stack of small
// controls. `RibbonGroup` draws the captioned groups around them.

import type { ReactNode } from "react";
import { RibbonIcon } from "../../icons/icons";

/** Props of `RibbonButton`. */
export interface RibbonButtonProps {
  label: string;
  /** An icon of the ribbon set. */
  icon?: string;
  /** Content shown in place of an icon. */
  glyph?: ReactNode;
  /** The tooltip; the label when absent. */
  title?: string;
  size?: "large" | "small" | "icon";
  /** Given for a toggle: whether it is on. A plain command leaves it out. */
  pressed?: boolean;
  disabled?: boolean;
  /** A command whose feature is not there: shown dimmed, never clickable. */
  planned?: boolean;
  onClick: () => void;
}

/** One command button. */
export function RibbonButton(props: RibbonButtonProps) {
  const { label, icon, glyph, size = "large", pressed, planned = false } = props;
  const classes = ["ribbon-button", `ribbon-button--${size}`];
  if (pressed === true) classes.push("is-active");
  if (planned) classes.push("is-planned");
  const title = planned ? `${label} — planned, not available yet` : (props.title ?? label);
  return (
    <button
      type="button"
      className={classes.join(" ")}
      aria-pressed={pressed !== undefined && !planned ? pressed : undefined}
      aria-label={size === "icon" ? label : undefined}
      title={title}
      disabled={props.disabled === true || planned}
      onClick={props.onClick}
    >
      {glyph !== undefined ? (
        <span className="ribbon-glyph" aria-hidden="true">
          {glyph}
        </span>
      ) : (
        icon !== undefined && <RibbonIcon name={icon} size={size === "large" ? 22 : 16} />
      )}
      {size !== "icon" && <span className="ribbon-button__label">{label}</span>}
    </button>
  );
}

/** Small controls stacked one under the other. */
export function RibbonStack({ children }: { children: ReactNode }) {
  return <div className="ribbon-stack">{children}</div>;
}
