// One note in the notes panel: where it is and what it covers, its text (committed once typing
// pauses), its colour, and resolving and deleting it.

import { useEffect, useRef, useState, type CSSProperties } from "react";
import { BoardIcon } from "../../icons/icons";
import { beatColorLabels, beatColors } from "../../kit/beatColors";
import { useSpellingOverlay } from "../../editor/spelling/useSpellingOverlay";
import type { TovikNote } from "../../model/document";
import { noteColor, noteColorCss } from "./notes";

/** How long typing pauses before the note's text is committed, in ms. */
const noteCommitDelay = 600;

/** Props of `NoteTextField`. */
interface NoteTextFieldProps {
  stored: string;
  focused: boolean;
  onFocused: () => void;
  onCommit: (text: string) => void;
}

/**
 * The note's text: the edited text while it has the focus, else the stored one. Typing commits
 * after a 600 ms pause; leaving commits at once; only a text that differs from the stored one is
 * committed.
 */
function NoteTextField({ stored, focused, onFocused, onCommit }: NoteTextFieldProps) {
  const ref = useRef<HTMLTextAreaElement>(null);
  const [editing, setEditing] = useState<string | null>(null);
  const edited = useRef("");
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const storedRef = useRef(stored);
  storedRef.current = stored;
  const onCommitRef = useRef(onCommit);
  onCommitRef.current = onCommit;

  const clearTimer = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  };
  const commit = () => {
    clearTimer();
    if (edited.current !== storedRef.current) onCommitRef.current(edited.current);
  };
  useEffect(() => clearTimer, []);
  useEffect(() => {
    if (!focused) return;
    const field = ref.current;
    field?.focus();
    field?.scrollIntoView?.({ block: "nearest" });
    onFocused();
  }, [focused, onFocused]);

  const grow = () => {
    const field = ref.current;
    if (!field) return;
    field.style.height = "auto";
    field.style.height = `${field.scrollHeight}px`;
  };
  useEffect(grow, [editing, stored]);
  const spelling = useSpellingOverlay(ref, editing ?? stored);

  return (
    <>
      <textarea
        ref={ref}
        className="note-card__text"
        aria-label="Note"
        placeholder="Write your note…"
        rows={2}
        spellCheck={false}
        value={editing ?? stored}
        onContextMenu={spelling.onContextMenu}
        onFocus={() => {
          edited.current = stored;
          setEditing(stored);
        }}
        onChange={(event) => {
          edited.current = event.target.value;
          setEditing(event.target.value);
          clearTimer();
          timer.current = setTimeout(commit, noteCommitDelay);
        }}
        onBlur={() => {
          commit();
          setEditing(null);
        }}
        onKeyDown={(event) => {
          if (
            event.key === "Escape" ||
            (event.key === "Enter" && (event.ctrlKey || event.metaKey))
          ) {
            event.preventDefault();
            event.stopPropagation();
            event.currentTarget.blur();
          }
        }}
      />
      {spelling.overlay}
    </>
  );
}

/** Props of `NoteCard`. */
export interface NoteCardProps {
  note: TovikNote;
  place: string;
  covered: string | null;
  active: boolean;
  focused: boolean;
  onFocused: () => void;
  onUpdate: (id: string, patch: { text?: string; color?: string; resolved?: boolean }) => void;
  onDelete: (id: string) => void;
  onSelect: (id: string) => void;
  onHover: (id: string | null) => void;
}

/** One note: where it is, what it covers, its text, colour, resolve and delete. */
export function NoteCard(props: NoteCardProps) {
  const { note } = props;
  const color = noteColor(note);
  const classes = [
    "note-card",
    props.active && "is-active",
    note.resolved === true && "is-resolved",
  ].filter(Boolean);
  return (
    <li
      className={classes.join(" ")}
      style={{ "--note-color": noteColorCss(color) } as CSSProperties}
      onPointerEnter={() => props.onHover(note.id)}
      onPointerLeave={() => props.onHover(null)}
    >
      <button
        type="button"
        className="note-card__place"
        title="Show this text in the script"
        onClick={() => props.onSelect(note.id)}
      >
        <span className="note-card__scene">{props.place}</span>
        {props.covered !== null && <span className="note-card__quote">“{props.covered}”</span>}
      </button>
      <NoteTextField
        stored={String(note.text ?? "")}
        focused={props.focused}
        onFocused={props.onFocused}
        onCommit={(text) => props.onUpdate(note.id, { text })}
      />
      <div className="note-card__actions">
        <div className="note-card__swatches">
          {beatColors.map((name) => (
            <button
              key={name}
              type="button"
              className="note-swatch"
              style={{ "--note-color": noteColorCss(name) } as CSSProperties}
              title={beatColorLabels[name]}
              aria-label={beatColorLabels[name]}
              aria-pressed={color === name}
              onClick={() => props.onUpdate(note.id, { color: name })}
            />
          ))}
        </div>
        <button
          type="button"
          className="note-card__resolve"
          title={
            note.resolved === true
              ? "Open this note again"
              : "Mark as done; it is kept and can be shown again"
          }
          onClick={() => props.onUpdate(note.id, { resolved: note.resolved !== true })}
        >
          {note.resolved === true ? "Reopen" : "Resolve"}
        </button>
        <button
          type="button"
          className="note-card__delete"
          title="Delete this note (the script text stays)"
          aria-label="Delete note"
          onClick={() => props.onDelete(note.id)}
        >
          <BoardIcon name="trash" size={14} />
        </button>
      </div>
    </li>
  );
}
