/**
 * A list of values as removable tokens followed by a field that adds one value at a time:
 * characters and tags of a beat. Values compare without regard to case.
 */

import { useState } from "react";
import { TokenSuggestInput } from "../kit/TokenSuggestInput";
import { foldCase } from "./model/filter";

interface TokenFieldProps {
  label: string;
  values: readonly string[];
  suggestions: readonly string[];
  placeholder: string;
  /** Shown before each value, such as "#". */
  prefix?: string;
  onChange: (values: string[]) => void;
}

/** The text with one leading "#" stripped, trimmed. */
function tokenText(text: string): string {
  return text.replace(/^#/, "").trim();
}

export function TokenField(props: TokenFieldProps) {
  const { values, onChange } = props;
  const [text, setText] = useState("");
  const have = new Set(values.map(foldCase));
  const accept = (typed: string) => {
    const token = tokenText(typed);
    setText("");
    if (token && !have.has(foldCase(token))) onChange([...values, token]);
  };
  return (
    <div className="token-field">
      {values.map((value) => (
        <span key={value} className="token-field__token">
          {props.prefix}
          {value}
          <button
            type="button"
            aria-label={`Remove ${value}`}
            onClick={() => onChange(values.filter((v) => v !== value))}
          >
            ×
          </button>
        </span>
      ))}
      <TokenSuggestInput
        label={props.label}
        value={text}
        placeholder={values.length === 0 ? props.placeholder : "Add…"}
        suggestions={props.suggestions.filter((s) => !have.has(foldCase(s)))}
        onChange={setText}
        onAccept={accept}
        onOtherKey={(event) => {
          if (event.key === "Backspace" && text === "" && values.length > 0) {
            onChange(values.slice(0, -1));
          }
        }}
        onBlur={() => accept(text)}
      />
    </div>
  );
}
