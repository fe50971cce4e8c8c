// A text field that commits its tidied text when it is left, for editing names and texts in
// place in the Navigator.

import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";

/** Props of `InlineTextField`. */
interface InlineTextFieldProps {
  value: string;
  multiline?: boolean;
  placeholder?: string;
  label: string;
  className?: string;
  /** Called with the tidied text when leaving the field changed it. */
  onCommit: (text: string) => void;
  inputRef?: (element: HTMLInputElement | HTMLTextAreaElement | null) => void;
}

const blankRun = new RegExp(`[${whiteSpaceClass}]+`, "gu");

/** The text a field commits: trimmed, and on one line with blank runs made one space. */
function tidyFieldText(text: string, multiline: boolean): string {
  return trimWhiteSpace(multiline ? text : text.replace(blankRun, " "));
}

/**
 * A text field that commits when it is left: Escape restores the value and leaves; Enter leaves
 * a single line, Ctrl or ⌘ with Enter a multi-line field. A new value from outside replaces the
 * text.
 */
export function InlineTextField(props: InlineTextFieldProps) {
  const { value, multiline = false, onCommit } = props;
  const [text, setText] = useState(value);
  const restoring = useRef(false);
  useEffect(() => setText(value), [value]);

  const commit = () => {
    if (restoring.current) {
      restoring.current = false;
      return;
    }
    const tidied = tidyFieldText(text, multiline);
    if (tidied !== value) onCommit(tidied);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement | HTMLTextAreaElement>) => {
    const target = event.currentTarget;
    if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      restoring.current = true;
      setText(value);
      target.blur();
    } else if (event.key === "Enter" && (!multiline || event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      target.blur();
    }
  };
  const shared = {
    className: props.className ? `inline-text-field ${props.className}` : "inline-text-field",
    value: text,
    placeholder: props.placeholder,
    "aria-label": props.label,
    spellCheck: true,
    onChange: (event: { target: { value: string } }) => setText(event.target.value),
    onBlur: commit,
    onKeyDown,
  };
  return multiline ? (
    <textarea {...shared} rows={2} ref={props.inputRef} />
  ) : (
    <input {...shared} type="text" ref={props.inputRef} />
  );
}
