// The building blocks of the tab panels: the command button, the captioned group and the stack
// of small controls.

import {
  useCallback,
  useContext,
  useLayoutEffect,
  useSyncExternalStore,
  type ReactNode,
} from "react";
import { RibbonIcon } from "../../icons/icons";
import { FoldedGroup } from "./FoldedGroup";
import { RibbonFitContext } from "./useRibbonFit";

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

/**
 * A named group of controls with its caption under them; a drop-down button holding them while
 * the tab does not fit the window.
 */
export function RibbonGroup({ label, children }: { label: string; children: ReactNode }) {
  const { folds, tab } = useContext(RibbonFitContext);
  const subscribe = useCallback(
    (listener: () => void) => folds.subscribe(label, listener),
    [folds, label],
  );
  const folded = useSyncExternalStore(subscribe, () => folds.folded(tab).has(label));
  // Folding or unfolding changes the strip's width: the first group to change measures again.
  useLayoutEffect(() => folds.settle(), [folds, folded]);
  if (folded) return <FoldedGroup label={label}>{children}</FoldedGroup>;
  return (
    <div className="ribbon-group" role="group" aria-label={label} data-ribbon-group={label}>
      <div className="ribbon-group__content">{children}</div>
      <div className="ribbon-group__label" aria-hidden="true">
        {label}
      </div>
    </div>
  );
}

/** Small controls stacked one under the other. */
export function RibbonStack({ children }: { children: ReactNode }) {
  return <div className="ribbon-stack">{children}</div>;
}
