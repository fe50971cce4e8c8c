import type { MouseEventHandler, ReactNode, Ref } from "react";

// The row of buttons at the foot of a dialog. Most rows read the same way: items of the
// dialog's own on the left, then Cancel (or Close), then any further actions, and the default
// action last, where Enter in a field presses it (`Dialog` presses the box's one enabled
// "dialog-button--primary"). A row in another order passes its buttons as children alone.

/** One button of the row: what it says and does. */
interface DialogAction {
  label: ReactNode;
  onClick?: MouseEventHandler<HTMLButtonElement>;
  disabled?: boolean;
  /** The tooltip. */
  title?: string;
  /** Takes focus when the row appears, before the dialog's own first control. */
  autoFocus?: boolean;
  ref?: Ref<HTMLButtonElement>;
}

/** Props of `DialogButton`. */
interface DialogButtonProps extends Omit<DialogAction, "label"> {
  children: ReactNode;
  /** "primary" for the default action, "danger" for one that destroys something. */
  variant?: "primary" | "danger";
  /** Submits the dialog's form instead of being a plain button. */
  submit?: boolean;
  /** One more class, such as a row's "page-setup__left". */
  className?: string;
}

/** A button of class "dialog-button", for a dialog's row of actions. */
export function DialogButton({
  children,
  variant,
  submit,
  className,
  ...action
}: DialogButtonProps) {
  const classes = ["dialog-button", variant && `dialog-button--${variant}`, className]
    .filter(Boolean)
    .join(" ");
  return (
    <button type={submit ? "submit" : "button"} className={classes} {...action}>
      {children}
    </button>
  );
}

/** Props of `DialogActions`. */
interface DialogActionsProps {
  /** One more class for the row, such as "confirm-dialog__actions". */
  className?: string;
  /** Items before the rest, on the left when a gap or their own class pushes the rest right. */
  leading?: ReactNode;
  /** The class of the empty gap between `leading` and the rest; no gap without it. */
  spacer?: string;
  /** The button that leaves without acting; it says "Cancel" unless given a label. */
  cancel?: Omit<DialogAction, "label"> & { label?: ReactNode };
  /** Further buttons, between `cancel` and `primary`. */
  children?: ReactNode;
  /**
   * The default action, last in the row; `submit` makes it the form's submit button, `danger`
   * draws it as a destructive one, which Enter does not press.
   */
  primary?: DialogAction & { submit?: boolean; danger?: boolean };
}

/** A dialog's row of actions (class "dialog-actions"). */
export function DialogActions({
  className,
  leading,
  spacer,
  cancel,
  children,
  primary,
}: DialogActionsProps) {
  return (
    <div className={className ? `dialog-actions ${className}` : "dialog-actions"}>
      {leading}
      {spacer ? <span className={spacer} /> : null}
      {cancel ? <CancelButton {...cancel} /> : null}
      {children}
      {primary ? <PrimaryButton {...primary} /> : null}
    </div>
  );
}

function CancelButton({ label = "Cancel", ...action }: NonNullable<DialogActionsProps["cancel"]>) {
  return <DialogButton {...action}>{label}</DialogButton>;
}

function PrimaryButton({ label, danger, ...action }: NonNullable<DialogActionsProps["primary"]>) {
  return (
    <DialogButton {...action} variant={danger ? "danger" : "primary"}>
      {label}
    </DialogButton>
  );
}
