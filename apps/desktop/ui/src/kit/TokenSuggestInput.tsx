import { useCallback, type KeyboardEvent } from "react";
import { SuggestInput } from "./SuggestInput";
import { tokenSuggestions } from "./rankSuggestions";

/** Props of `TokenSuggestInput`. */
interface TokenSuggestInputProps {
  label: string;
  value: string;
  placeholder?: string;
  /** The word list, in the caller's order. */
  suggestions: readonly string[];
  onChange: (text: string) => void;
  /** Called with the token to add. */
  onAccept: (token: string) => void;
  onOtherKey?: (event: KeyboardEvent<HTMLInputElement>, offered: string | null) => void;
  onBlur?: () => void;
}

/**
 * A field for entering one token at a time from a word list. Tab or a press on a suggestion
 * accepts it; Enter and comma accept the highlighted suggestion while the list shows, else the
 * text as typed.
 */
export function TokenSuggestInput(props: TokenSuggestInputProps) {
  const { suggestions, value, onAccept, onOtherKey } = props;
  const cue = useCallback(
    (text: string, openedOnDemand: boolean) => tokenSuggestions(suggestions, text, openedOnDemand),
    [suggestions],
  );
  return (
    <SuggestInput
      label={props.label}
      value={value}
      placeholder={props.placeholder}
      cue={cue}
      onChange={props.onChange}
      onComplete={onAccept}
      onBlur={props.onBlur}
      inputProps={{ spellCheck: false }}
      onOtherKey={(event, offered) => {
        if (event.key === "Enter" || event.key === ",") {
          event.preventDefault();
          onAccept(offered ?? value);
          return;
        }
        onOtherKey?.(event, offered);
      }}
    />
  );
}
