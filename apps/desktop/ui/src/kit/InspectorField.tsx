import type { ReactNode } from "react";
import { BoardIcon } from "../icons/icons";

/** Props of `InspectorField`. */
interface InspectorFieldProps {
  label: string;
  children?: ReactNode;
}

/** A labelled row of an inspector panel: the label above its control. */
export function InspectorField({ label, children }: InspectorFieldProps) {
  return (
    <div className="inspector-field">
      <span className="inspector-field__label">{label}</span>
      {children}
    </div>
  );
}

/** Props of `InspectorAction`. */
interface InspectorActionProps {
  /** A board icon name. */
  icon: string;
  label: string;
  onClick: () => void;
  danger?: boolean;
  primary?: boolean;
  /** Tooltip. */
  title?: string;
}

/** The icon-and-label button of an inspector panel. */
export function InspectorAction({
  icon,
  label,
  onClick,
  danger,
  primary,
  title,
}: InspectorActionProps) {
  const classes = ["inspector-action", danger && "is-danger", primary && "is-primary"];
  return (
    <button
      type="button"
      className={classes.filter(Boolean).join(" ")}
      title={title}
      onClick={onClick}
    >
      <BoardIcon name={icon} size={14} />
      {label}
    </button>
  );
}
