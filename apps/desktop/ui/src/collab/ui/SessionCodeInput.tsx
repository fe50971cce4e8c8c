/**
 * The session code field: a fixed "BV-" in front, the raw code shown hyphenated, and a caret
 * that stays where the writer put it while hyphens come and go. A code typed or pasted as it
 * reads, "BV-" and all, loses the prefix the field already shows; a paste finds a code in any
 * surrounding text; the field never holds more than 8 code characters.
 */

import { useLayoutEffect, useRef, type ClipboardEvent } from "react";
import {
  codeCaretToDisplay,
  codeCaretToRaw,
  compactSessionCode,
  findSessionCode,
  hyphenateSessionCode,
  typedSessionCode,
} from "../sessionCode";
import { sessionCodeLength } from "../signalingProtocol";

export interface SessionCodeInputProps {
  /** The raw code characters, at most 8, without prefix or hyphen. */
  value: string;
  onChange: (raw: string) => void;
  invalid?: boolean;
}

export function SessionCodeInput({ value, onChange, invalid = false }: SessionCodeInputProps) {
  const input = useRef<HTMLInputElement>(null);
  // The raw caret position to restore once the field shows the new value.
  const caret = useRef<number | null>(null);
  const shown = hyphenateSessionCode(value);

  useLayoutEffect(() => {
    const field = input.current;
    if (!field || caret.current === null) return;
    const at = Math.min(codeCaretToDisplay(caret.current), field.value.length);
    caret.current = null;
    field.setSelectionRange(at, at);
  });

  const onPaste = (event: ClipboardEvent<HTMLInputElement>) => {
    event.preventDefault();
    const field = event.currentTarget;
    const pasted = event.clipboardData.getData("text");
    const found = findSessionCode(pasted);
    if (found.length === sessionCodeLength) {
      caret.current = found.length;
      onChange(found);
      return;
    }
    const start = Math.min(codeCaretToRaw(field.selectionStart ?? 0), value.length);
    const end = Math.min(codeCaretToRaw(field.selectionEnd ?? 0), value.length);
    const next = compactSessionCode(value.slice(0, start) + found + value.slice(end));
    caret.current = Math.min(start + found.length, next.length);
    onChange(next);
  };

  return (
    <label className={invalid ? "collab-code-input is-invalid" : "collab-code-input"}>
      <span className="collab-code-input__prefix" aria-hidden="true">
        BV-
      </span>
      <input
        ref={input}
        type="text"
        aria-label="Session code"
        aria-invalid={invalid || undefined}
        placeholder="XXXX-XXXX"
        autoComplete="off"
        spellCheck={false}
        inputMode="text"
        value={shown}
        onPaste={onPaste}
        onChange={(event) => {
          const field = event.currentTarget;
          const typed = typedSessionCode(field.value, field.selectionStart ?? field.value.length);
          caret.current = typed.caret;
          onChange(typed.raw);
        }}
      />
    </label>
  );
}
