import {
  useId,
  useLayoutEffect,
  useRef,
  useState,
  type InputHTMLAttributes,
  type KeyboardEvent,
  type Ref,
} from "react";
import { createPortal } from "react-dom";

// A one-line field with inline completion. A caller-supplied source proposes completions for
// the text as it stands; the best one shows as ghost text after the typed letters and all of them
// in a floating list under the field. The list lives in the page body, above dialogs, so that a
// dialog's clipping never cuts it.

/** One proposed completion. */
export interface Suggestion {
  /** Shown in the list; also the list's key, so labels are unique. */
  label: string;
  /** Put in at `from` when accepted. */
  completion: string;
}

/** What a source proposes for the current text. */
export interface SuggestionList {
  /** Accepting keeps the text before `from` and replaces the rest with the completion. */
  from: number;
  suggestions: readonly Suggestion[];
  /** The typed query and the end of its range, for sources that track them; unused here. */
  query?: string;
  to?: number;
}

/**
 * A suggestion source: called with the field's text and whether the list was opened on demand
 * (ArrowDown or ArrowUp with no list showing); answers nothing for no list.
 */
export type SuggestionSource = (
  text: string,
  openedOnDemand: boolean,
) => SuggestionList | null | undefined;

/** Further attributes of the text input; the component's own attributes take precedence. */
type SuggestInputFieldProps = InputHTMLAttributes<HTMLInputElement> & {
  ref?: Ref<HTMLInputElement>;
};

/** Props of `SuggestInput`. */
interface SuggestInputProps {
  /** The field's accessible name; the list is named this plus " suggestions". */
  label: string;
  value: string;
  placeholder?: string;
  cue: SuggestionSource;
  /** Every edit; also an accepted completion when `onComplete` is absent. */
  onChange: (text: string) => void;
  /** An accepted completion. */
  onComplete?: (text: string) => void;
  /** Every key the field does not handle, with the completion offered now (or null). */
  onOtherKey?: (event: KeyboardEvent<HTMLInputElement>, offered: string | null) => void;
  onBlur?: () => void;
  /** One more class for the wrapper. */
  className?: string;
  inputProps?: SuggestInputFieldProps;
  /** Style the list as the script editor's own completion list. */
  screenplay?: boolean;
}

interface ListPlace {
  left: number;
  top: number;
  width: number;
}

/** The text field with ghost text and a floating suggestion list. */
export function SuggestInput(props: SuggestInputProps) {
  const { label, value, placeholder, cue, onChange, onComplete, onOtherKey, onBlur } = props;
  const listId = useId();
  const wrapperRef = useRef<HTMLDivElement>(null);
  const [storedHighlight, setHighlight] = useState(0);
  const [dismissed, setDismissed] = useState(false);
  const [onDemand, setOnDemand] = useState(false);
  const [place, setPlace] = useState<ListPlace | null>(null);

  const list = dismissed ? null : cue(value, onDemand);
  const suggestions = list?.suggestions ?? [];
  const showing = list != null && suggestions.length > 0;
  const highlight = Math.min(storedHighlight, suggestions.length - 1);
  const completionAt = (index: number) =>
    value.slice(0, list?.from ?? 0) + (suggestions[index]?.completion ?? "");
  const offered = showing ? completionAt(highlight) : null;
  const ghost =
    offered !== null && offered.toUpperCase().startsWith(value.toUpperCase())
      ? offered.slice(value.length)
      : "";

  useLayoutEffect(() => {
    if (!showing || !wrapperRef.current) return;
    const box = wrapperRef.current.getBoundingClientRect();
    setPlace((old) =>
      old && old.left === box.left && old.top === box.bottom + 6 && old.width === box.width
        ? old
        : { left: box.left, top: box.bottom + 6, width: box.width },
    );
  }, [showing, value]);

  const accept = (text: string) => {
    setHighlight(0);
    setOnDemand(false);
    (onComplete ?? onChange)(text);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const key = event.key;
    if (key === "ArrowDown" || key === "ArrowUp") {
      event.preventDefault();
      if (!showing) {
        setDismissed(false);
        setOnDemand(true);
        setHighlight(0);
      } else {
        const step = key === "ArrowDown" ? 1 : -1;
        setHighlight((highlight + step + suggestions.length) % suggestions.length);
      }
      return;
    }
    if (key === "Tab" && !event.shiftKey && offered !== null) {
      event.preventDefault();
      accept(offered);
      return;
    }
    if (key === "Escape" && showing) {
      // Stopped here so that an enclosing dialog stays open; the next Escape reaches it.
      event.preventDefault();
      event.stopPropagation();
      setDismissed(true);
      return;
    }
    onOtherKey?.(event, offered);
  };

  const wrapperClass = ["suggest-input", props.className].filter(Boolean).join(" ");
  const popupClass = [
    "tovik-cue-popup",
    !props.screenplay && "tovik-cue-popup--field",
    "tovik-cue-popup--floating",
  ]
    .filter(Boolean)
    .join(" ");

  return (
    <div ref={wrapperRef} className={wrapperClass}>
      {ghost !== "" && (
        <div className="suggest-input__ghost" aria-hidden="true">
          <span className="suggest-input__typed">{value}</span>
          <span className="tovik-cue-ghost">{ghost}</span>
        </div>
      )}
      <input
        type="text"
        {...props.inputProps}
        aria-label={label}
        role="combobox"
        aria-expanded={showing}
        aria-controls={showing ? listId : undefined}
        aria-autocomplete="list"
        aria-activedescendant={showing ? `${listId}-${highlight}` : undefined}
        autoComplete="off"
        value={value}
        placeholder={placeholder}
        onChange={(event) => {
          setDismissed(false);
          setOnDemand(false);
          setHighlight(0);
          onChange(event.target.value);
        }}
        onKeyDown={onKeyDown}
        onBlur={() => {
          setOnDemand(false);
          onBlur?.();
        }}
      />
      {showing &&
        place &&
        createPortal(
          <div
            className={popupClass}
            style={{
              left: place.left,
              top: place.top,
              minWidth: Math.min(Math.max(190, place.width), 320),
            }}
          >
            <div className="tovik-cue-popup__header" role="presentation">
              <span>TovikCue</span>
              <span className="tovik-cue-popup__hint">Tab to complete</span>
            </div>
            <div
              id={listId}
              className="tovik-cue-popup__options"
              role="listbox"
              aria-label={`${label} suggestions`}
            >
              {suggestions.map((suggestion, index) => (
                <button
                  key={suggestion.label}
                  id={`${listId}-${index}`}
                  type="button"
                  tabIndex={-1}
                  role="option"
                  aria-selected={index === highlight}
                  className={
                    index === highlight
                      ? "tovik-cue-popup__option is-selected"
                      : "tovik-cue-popup__option"
                  }
                  // Pressing an option must not take focus from the field.
                  onMouseDown={(event) => {
                    event.preventDefault();
                    accept(completionAt(index));
                  }}
                  onPointerEnter={() => setHighlight(index)}
                >
                  {suggestion.label}
                </button>
              ))}
            </div>
          </div>,
          document.body,
        )}
    </div>
  );
}
