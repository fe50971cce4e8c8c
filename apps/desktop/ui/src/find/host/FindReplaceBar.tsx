// The floating find and replace bar over the script. It holds only the query and the options;
// the editor finds, highlights, selects and replaces, and reports its status after every change.

import {
  useEffect,
  useRef,
  useState,
  type KeyboardEvent,
  type ReactNode,
  type RefObject,
} from "react";
import type { FindQuery, FindStatus } from "../../editor/find/findPlugin";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { RibbonIcon } from "../../icons/icons";
import { useLatest } from "../../kit/useLatest";
import { elementTypeLabels, elementTypes, type ElementType } from "../../model/elementTypes";
import { findCountLabel, replaceAllMessage } from "./findBarTexts";
import "../../styles/findBar.css";
import { pressLabel, withShortcut } from "../../kit/keyboardShortcuts";

/** Props of `FindReplaceBar`. */
export interface FindReplaceBarProps {
  /** The editor to search, asked afresh at every use; nothing happens while there is none. */
  target: () => ScriptEditorHandle | null;
  /** The opener asked for find and replace rather than find alone. */
  replace: boolean;
  /** Text to search for, from the editor's selection; may be empty. */
  initialText: string;
  /** Grows by one each time the opener asks for the bar. */
  focusToken: number;
  onStatus: (message: string) => void;
  onClose: () => void;
}

const noStatus: FindStatus = { count: 0, current: -1 };

/** The query handed to the editor, or null for an empty find text. */
function queryOf(
  text: string,
  matchCase: boolean,
  wholeWord: boolean,
  filter: ElementType | "",
): FindQuery | null {
  if (text === "") return null;
  return { text, matchCase, wholeWord, elementTypes: filter === "" ? undefined : [filter] };
}

/** One of the bar's text fields, with its icon in front and anything given after it. */
function BarField(props: {
  icon: "find" | "replace";
  label: string;
  placeholder: string;
  field: RefObject<HTMLInputElement | null>;
  value: string;
  onChange: (value: string) => void;
  onKeyDown: (event: KeyboardEvent<HTMLInputElement>) => void;
  children?: ReactNode;
}) {
  return (
    <label className="find-bar__field">
      <RibbonIcon name={props.icon} size={14} />
      <input
        ref={props.field}
        type="text"
        placeholder={props.placeholder}
        aria-label={props.label}
        autoComplete="off"
        spellCheck={false}
        value={props.value}
        onChange={(event) => props.onChange(event.target.value)}
        onKeyDown={props.onKeyDown}
      />
      {props.children}
    </label>
  );
}

/** A search option that stays pressed while it is on. */
function OptionToggle(props: {
  label: string;
  on: boolean;
  onToggle: () => void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      className={
        props.on
          ? "find-bar__button find-bar__option is-active"
          : "find-bar__button find-bar__option"
      }
      title={props.label}
      aria-label={props.label}
      aria-pressed={props.on}
      onClick={props.onToggle}
    >
      {props.children}
    </button>
  );
}

/** The find and replace bar. */
export function FindReplaceBar(props: FindReplaceBarProps) {
  const { target, replace, initialText, focusToken, onStatus, onClose } = props;
  const [findText, setFindText] = useState(initialText);
  const [replaceText, setReplaceText] = useState("");
  const [matchCase, setMatchCase] = useState(false);
  const [wholeWord, setWholeWord] = useState(false);
  const [filter, setFilter] = useState<ElementType | "">("");
  const [showReplace, setShowReplace] = useState(replace);
  const [lastToken, setLastToken] = useState(focusToken);
  const [status, setStatus] = useState<FindStatus>(noStatus);
  const findField = useRef<HTMLInputElement>(null);
  const replaceField = useRef<HTMLInputElement>(null);

  // A new request takes over before the focus moves: the replace row opens for replace, and a
  // non-empty text becomes the search.
  if (focusToken !== lastToken) {
    setLastToken(focusToken);
    if (replace) setShowReplace(true);
    if (initialText !== "") setFindText(initialText);
  }

  const query = queryOf(findText, matchCase, wholeWord, filter);
  const queryRef = useRef(query);
  queryRef.current = query;
  const editorOf = useLatest(target);

  // Every change of the query searches the whole script again.
  useEffect(() => {
    const editor = editorOf.current();
    setStatus(editor ? editor.find(queryRef.current) : noStatus);
  }, [editorOf, findText, matchCase, wholeWord, filter]);

  // The status follows every change of the editor; a new editor (after a load) gets the query.
  const watched = useRef<{ editor: ScriptEditorHandle; stop: () => void } | null>(null);
  // oxlint-disable-next-line react/exhaustive-deps -- checks after every render; an unchanged editor returns at once
  useEffect(() => {
    const editor = editorOf.current();
    if (editor === (watched.current?.editor ?? null)) return;
    watched.current?.stop();
    watched.current = null;
    if (!editor) return setStatus(noStatus);
    const stop = editor.subscribe(() => setStatus(editor.findStatus()));
    watched.current = { editor, stop };
    setStatus(editor.find(queryRef.current));
  });
  // Removed for whatever reason, the bar leaves no highlights behind.
  useEffect(
    () => () => {
      watched.current?.stop();
      editorOf.current()?.find(null);
    },
    [editorOf],
  );

  // On showing and on each request, the field to type in takes the focus with its text selected.
  useEffect(() => {
    const field =
      replace && findField.current?.value !== "" ? replaceField.current : findField.current;
    field?.focus();
    field?.select();
  }, [focusToken, replace]);

  const go = (direction: 1 | -1) => {
    const editor = target();
    if (editor && findText !== "") setStatus(editor.findNext(direction));
  };
  const replaceOne = () => {
    const editor = target();
    if (editor && findText !== "") setStatus(editor.replace(replaceText));
  };
  const replaceAll = () => {
    const editor = target();
    if (!editor || findText === "") return;
    onStatus(replaceAllMessage(findText, editor.replaceAll(replaceText)));
  };
  const close = () => {
    onClose();
    target()?.focus();
  };

  const onFindKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter" || event.key === "F3") go(event.shiftKey ? -1 : 1);
    else if (event.key === "Escape") close();
    else return;
    event.preventDefault();
  };
  const onReplaceKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter" && (event.ctrlKey || event.metaKey)) replaceAll();
    else if (event.key === "Enter") replaceOne();
    else if (event.key === "Escape") close();
    else return;
    event.preventDefault();
  };

  const found = status.count > 0;
  const countClass = findText !== "" && !found ? "find-bar__count is-empty" : "find-bar__count";
  const toggleName = showReplace ? "Hide Replace" : "Show Replace";
  return (
    <div className="find-bar" role="search" aria-label="Find and replace">
      <button
        type="button"
        className="find-bar__toggle"
        aria-label={toggleName}
        title={showReplace ? "Hide Replace" : withShortcut("Replace", "replace")}
        aria-expanded={showReplace}
        onClick={() => setShowReplace((shown) => !shown)}
      >
        <span aria-hidden="true">{showReplace ? "▾" : "▸"}</span>
      </button>
      <div className="find-bar__rows">
        <div className="find-bar__row">
          <BarField
            icon="find"
            label="Find"
            placeholder="Find in script"
            field={findField}
            value={findText}
            onChange={setFindText}
            onKeyDown={onFindKey}
          >
            <span className={countClass} aria-live="polite">
              {findCountLabel(findText, status)}
            </span>
          </BarField>
          <button
            type="button"
            className="find-bar__button"
            title="Previous match (Shift+Enter)"
            aria-label="Previous match"
            disabled={!found}
            onClick={() => go(-1)}
          >
            ↑
          </button>
          <button
            type="button"
            className="find-bar__button"
            title="Next match (Enter)"
            aria-label="Next match"
            disabled={!found}
            onClick={() => go(1)}
          >
            ↓
          </button>
          <OptionToggle
            label="Match case"
            on={matchCase}
            onToggle={() => setMatchCase((on) => !on)}
          >
            Aa
          </OptionToggle>
          <OptionToggle
            label="Whole words only"
            on={wholeWord}
            onToggle={() => setWholeWord((on) => !on)}
          >
            <span className="find-bar__whole-word">ab</span>
          </OptionToggle>
          <select
            className="find-bar__elements"
            aria-label="Search in"
            title="Search every element, or only one kind"
            value={filter}
            onChange={(event) => setFilter(event.target.value as ElementType | "")}
          >
            <option value="">All elements</option>
            {elementTypes.map((type) => (
              <option key={type} value={type}>
                {elementTypeLabels[type]}
              </option>
            ))}
          </select>
          <button
            type="button"
            className="find-bar__button find-bar__close"
            title="Close (Escape)"
            aria-label="Close Find"
            onClick={close}
          >
            ×
          </button>
        </div>
        {showReplace && (
          <div className="find-bar__row">
            <BarField
              icon="replace"
              label="Replace with"
              placeholder="Replace with"
              field={replaceField}
              value={replaceText}
              onChange={setReplaceText}
              onKeyDown={onReplaceKey}
            />
            <button
              type="button"
              className="find-bar__text-button"
              title="Replace this match and go to the next (Enter)"
              disabled={!found}
              onClick={replaceOne}
            >
              Replace
            </button>
            <button
              type="button"
              className="find-bar__text-button"
              title={`Replace every match as one step (${pressLabel({ key: "Enter", mod: true })})`}
              disabled={!found}
              onClick={replaceAll}
            >
              Replace All
            </button>
          </div>
        )}
      </div>
    </div>
  );
}
