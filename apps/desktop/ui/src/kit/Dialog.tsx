import {
  useEffect,
  useId,
  useRef,
  useState,
  type KeyboardEvent as ReactKeyboardEvent,
  type ReactNode,
} from "react";
import { RibbonIcon } from "../icons/icons";
import { entryControl, keepTabInside } from "./dialogFocus";
import { takeDownTooltip } from "./tooltipTakedown";
import { returnFocus } from "./focusReturn";
import { useLatest } from "./useLatest";

// The modal box of every dialog. A dialog never closes itself: the close button, Escape and a
// press on the backdrop call onClose, and the opener removes it.

// Fields where Enter means "done"; other controls (buttons, lists, multi-line text, search
// fields) use the key themselves.
const submittingInputs = new Set([
  "text",
  "number",
  "email",
  "url",
  "tel",
  "password",
  "checkbox",
  "radio",
]);

function entersSubmit(target: EventTarget, box: HTMLElement): boolean {
  if (target === box) return true;
  if (!(target instanceof HTMLInputElement)) return false;
  if (target.getAttribute("aria-expanded") === "true") return false;
  return submittingInputs.has(target.type);
}

/** The box's one enabled primary button, or null when it has none or several. */
function primaryAction(box: HTMLElement): HTMLButtonElement | null {
  const found = [
    ...box.querySelectorAll<HTMLButtonElement>("button.dialog-button--primary"),
  ].filter((button) => button.closest('[role="dialog"]') === box && !button.closest("[hidden]"));
  return found.length === 1 && !found[0]!.disabled ? found[0]! : null;
}

/** Props of `Dialog`. */
interface DialogProps {
  /** The heading; it also names the dialog for assistive technology. */
  title: string;
  /** Asks the opener to remove the dialog. */
  onClose: () => void;
  children?: ReactNode;
  /** The wide variant of the box. */
  wide?: boolean;
  /** One more class for the box, such as "go-to-page-dialog". */
  className?: string;
}

/**
 * A modal dialog: backdrop, box with header and close button, and body. Focus moves into the box
 * when it opens (unless something inside already took it) and back to the element that had it
 * when the dialog goes. Escape anywhere in the window closes it, unless a control inside handled
 * the key and stopped it. Enter in a field of the box (or on the box itself) presses the box's
 * primary button when it has exactly one, unless a control inside took the key. Tab and
 * Shift+Tab cycle through the box's controls; focus starts on its first field (or its primary
 * button) and, when the opener has gone, lands on the screen's main control instead of the page.
 */
export function Dialog({ title, onClose, children, wide, className }: DialogProps) {
  const headingId = useId();
  const boxRef = useRef<HTMLDivElement>(null);
  const latestOnClose = useLatest(onClose);
  // Read during the first render, before a field inside with autoFocus takes focus at commit.
  const [opener] = useState(() => document.activeElement);

  useEffect(() => {
    const box = boxRef.current;
    if (box && !box.contains(document.activeElement)) entryControl(box)?.focus();
    takeDownTooltip();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Tab" && box) keepTabInside(event, box);
      if (event.key !== "Escape") return;
      event.preventDefault();
      latestOnClose.current();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      returnFocus(opener);
    };
  }, [latestOnClose, opener]);

  const onBoxKeyDown = (event: ReactKeyboardEvent<HTMLDivElement>) => {
    if (event.key !== "Enter" || event.defaultPrevented || event.nativeEvent.isComposing) return;
    if (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return;
    const box = event.currentTarget;
    const primary = entersSubmit(event.target, box) ? primaryAction(box) : null;
    // A field of a form of its own (a look-up) submits that form, as the browser does.
    const form = event.target instanceof HTMLInputElement ? event.target.form : null;
    if (!primary || (form && !form.contains(primary))) return;
    // Also stops a form's own submission, so the action runs once.
    event.preventDefault();
    primary.click();
  };

  const boxClasses = ["dialog", wide && "dialog--wide", className].filter(Boolean).join(" ");
  return (
    <div
      className="dialog-backdrop"
      // A press that starts in the box and ends over the backdrop is not a press on the backdrop.
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) latestOnClose.current();
      }}
    >
      <div
        ref={boxRef}
        className={boxClasses}
        role="dialog"
        aria-modal="true"
        aria-labelledby={headingId}
        tabIndex={-1}
        onKeyDown={onBoxKeyDown}
      >
        <header className="dialog__header">
          <h2 id={headingId}>{title}</h2>
          <button type="button" className="dialog__close" aria-label="Close" onClick={onClose}>
            <RibbonIcon name="close" size={16} />
          </button>
        </header>
        <div className="dialog__body">{children}</div>
      </div>
    </div>
  );
}
