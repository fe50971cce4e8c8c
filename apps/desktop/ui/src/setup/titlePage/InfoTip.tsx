// A small round "i" button whose panel explains one field of the builder: open while hovered or
// focused, pinned by a click until the next click, a press outside or Escape.

import { useEffect, useId, useRef, useState } from "react";
import type { FieldGuidance } from "./titleFieldGuidance";

export function InfoTip({ label, guidance }: { label: string; guidance: FieldGuidance }) {
  const [hover, setHover] = useState(false);
  const [focus, setFocus] = useState(false);
  const [pinned, setPinned] = useState(false);
  const ref = useRef<HTMLSpanElement>(null);
  const panelId = useId();
  const open = hover || focus || pinned;
  useEffect(() => {
    if (!pinned) return;
    const onDown = (event: PointerEvent) => {
      if (!ref.current?.contains(event.target as Node)) setPinned(false);
    };
    window.addEventListener("pointerdown", onDown);
    return () => window.removeEventListener("pointerdown", onDown);
  }, [pinned]);
  return (
    <span
      ref={ref}
      className="info-tip"
      onMouseEnter={() => setHover(true)}
      onMouseLeave={() => setHover(false)}
    >
      <button
        type="button"
        className="info-tip__button"
        aria-label={`About ${label}`}
        aria-describedby={open ? panelId : undefined}
        onClick={() => setPinned((value) => !value)}
        onFocus={() => setFocus(true)}
        onBlur={() => setFocus(false)}
        onKeyDown={(event) => {
          if (event.key !== "Escape" || !open) return;
          event.preventDefault();
          event.stopPropagation();
          setPinned(false);
          setFocus(false);
          setHover(false);
        }}
      >
        i
      </button>
      {open && (
        <span id={panelId} role="tooltip" className="info-tip__panel">
          <strong>{label}</strong>{" "}
          <span className="info-tip__badge">{guidance.required ? "Required" : "Optional"}</span>
          <span className="info-tip__what">{guidance.what}</span>
          <span className="info-tip__row">
            <b>What to enter</b> {guidance.enter}
          </span>
          <span className="info-tip__row">
            <b>When to use it</b> {guidance.when}
          </span>
          {guidance.leaveOut && (
            <span className="info-tip__row">
              <b>When to leave it out</b> {guidance.leaveOut}
            </span>
          )}
        </span>
      )}
    </span>
  );
}
