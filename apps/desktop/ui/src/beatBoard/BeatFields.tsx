/**
 * The in-place fields of a card: the title field (also used to rename groups) and the
 * description field. Each commits once; keys typed in them never reach the board.
 */

import { useLayoutEffect, useRef, useState, type KeyboardEvent } from "react";
import { useSpellingOverlay } from "../editor/spelling/useSpellingOverlay";
import { collapseSpaces } from "./boardTexts";

export type CommitHow = "enter" | "tab" | "escape" | "blur";

function focusAtEnd(field: HTMLTextAreaElement | null) {
  if (!field) return;
  field.focus({ preventScroll: true });
  field.setSelectionRange(field.value.length, field.value.length);
}

interface BeatTitleFieldProps {
  initial: string;
  placeholder: string;
  label: string;
  singleLine?: boolean;
  className?: string;
  onCommit: (text: string, how: CommitHow) => void;
}

/** A text area committing its text with spaces collapsed on Enter, Tab, Escape or blur. */
export function BeatTitleField(props: BeatTitleFieldProps) {
  const ref = useRef<HTMLTextAreaElement>(null);
  const done = useRef(false);
  const [value, setValue] = useState(props.initial);
  const spelling = useSpellingOverlay(ref, value);
  useLayoutEffect(() => focusAtEnd(ref.current), []);
  const commit = (how: CommitHow) => {
    if (done.current) return;
    done.current = true;
    props.onCommit(collapseSpaces(ref.current?.value ?? ""), how);
  };
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    event.stopPropagation();
    if (event.key === "Enter" && !event.shiftKey) {
      event.preventDefault();
      commit("enter");
    } else if (event.key === "Tab") {
      event.preventDefault();
      commit("tab");
    } else if (event.key === "Escape") {
      event.preventDefault();
      commit("escape");
    }
  };
  return (
    <>
      <textarea
        ref={ref}
        className={props.className ?? "beat-card__title-field"}
        defaultValue={props.initial}
        placeholder={props.placeholder}
        aria-label={props.label}
        rows={props.singleLine ? 1 : 2}
        spellCheck={false}
        onInput={(event) => setValue(event.currentTarget.value)}
        onContextMenu={spelling.onContextMenu}
        onKeyDown={onKeyDown}
        onKeyUp={(event) => event.stopPropagation()}
        onBlur={() => commit("blur")}
      />
      {spelling.overlay}
    </>
  );
}

interface BeatDescriptionFieldProps {
  initial: string;
  onCommit: (text: string) => void;
}

/** A text area where Enter breaks the line; Ctrl/Cmd Enter, Escape, Tab or blur commit. */
export function BeatDescriptionField({ initial, onCommit }: BeatDescriptionFieldProps) {
  const ref = useRef<HTMLTextAreaElement>(null);
  const done = useRef(false);
  const [value, setValue] = useState(initial);
  const spelling = useSpellingOverlay(ref, value);
  useLayoutEffect(() => focusAtEnd(ref.current), []);
  const commit = () => {
    if (done.current) return;
    done.current = true;
    onCommit((ref.current?.value ?? "").trim());
  };
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    event.stopPropagation();
    const submit =
      (event.key === "Enter" && (event.ctrlKey || event.metaKey)) ||
      event.key === "Escape" ||
      event.key === "Tab";
    if (submit) {
      event.preventDefault();
      commit();
    }
  };
  return (
    <>
      <textarea
        ref={ref}
        className="beat-card__body-field"
        defaultValue={initial}
        placeholder="Add a description…"
        aria-label="Beat description"
        spellCheck={false}
        onInput={(event) => setValue(event.currentTarget.value)}
        onContextMenu={spelling.onContextMenu}
        onKeyDown={onKeyDown}
        onKeyUp={(event) => event.stopPropagation()}
        onBlur={commit}
      />
      {spelling.overlay}
    </>
  );
}
