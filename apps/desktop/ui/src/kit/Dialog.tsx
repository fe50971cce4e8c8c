import { useEffect, useId, useRef, useState, type ReactNode } from "react";
import { RibbonIcon } from "../icons/icons";
import { useLatest } from "./useLatest";

// The modal box of every dialog. A dialog never closes itself: the close button, Escape and a
// press on the backdrop call onClose, and the opener removes it.

/** Props of `Dialog`. */
export interface DialogProps {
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
 * the key and stopped it. Tab is not confined to the box.
 */
export function Dialog({ title, onClose, children, wide, className }: DialogProps) {
  const headingId = useId();
  const boxRef = useRef<HTMLDivElement>(null);
  const latestOnClose = useLatest(onClose);
  // Read during the first render, before a field inside with autoFocus takes focus at commit.
  const [opener] = useState(() => document.activeElement);

  useEffect(() => {
    const box = boxRef.current;
    if (box && !box.contains(document.activeElement)) box.focus();
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      latestOnClose.current();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, [latestOnClose, opener]);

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
