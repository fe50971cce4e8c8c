// The notes panel beside the page: the script's notes, found, filtered, edited, coloured, resolved
// and deleted.

import { useState, type CSSProperties } from "react";
import { BoardIcon } from "../../icons/icons";
import { beatColorLabels, type BeatColor } from "../../kit/beatColors";
import { shortcutKeys, withShortcut } from "../../kit/keyboardShortcuts";
import type { ScreenplayElement, TovikNote } from "../../model/document";
import { NoteCard, type NoteCardProps } from "./NoteCard";
import { notePlace, notesView, noteColorCss, type NoteScene } from "./notes";
import "./notes.css";
import "../planning.css";

/** Props of `NotesPanel`. */
export interface NotesPanelProps {
  notes: readonly TovikNote[];
  elements: readonly ScreenplayElement[];
  /** The scene list: per scene heading its number (when it has one) and its label. */
  outline: readonly NoteScene[];
  activeIds: readonly string[];
  focusId: string | null;
  onFocused: () => void;
  notesInPdf: boolean;
  onNotesInPdfChange: (on: boolean) => void;
  onAdd: () => void;
  onUpdate: NoteCardProps["onUpdate"];
  onDelete: (id: string) => void;
  onSelect: (id: string) => void;
  onHover: (id: string | null) => void;
  onClose: () => void;
}

/** The script's notes beside the page: find, filter, edit, colour, resolve and delete them. */
export function NotesPanel(props: NotesPanelProps) {
  const [search, setSearch] = useState("");
  const [color, setColor] = useState<BeatColor | null>(null);
  const [showResolved, setShowResolved] = useState(false);
  const view = notesView(props.elements, props.notes, {
    search,
    color,
    showResolved,
    focusId: props.focusId,
  });
  const hasNotes = props.notes.length > 0;

  return (
    <aside className="notes-panel" aria-label="TovikNotes">
      <div className="panel-head">
        <h2 className="panel-heading">
          TovikNotes <span className="count-badge">{view.openCount}</span>
        </h2>
        <button
          type="button"
          className="panel-close"
          title="Hide TovikNotes"
          aria-label="Hide TovikNotes"
          onClick={props.onClose}
        >
          ×
        </button>
      </div>
      <div className="notes-panel__tools">
        <button
          type="button"
          className="notes-panel__add"
          title={withShortcut("Add a note on the selected text", "addNote")}
          onClick={props.onAdd}
        >
          <BoardIcon name="plus" size={14} /> New TovikNote
        </button>
        {hasNotes && (
          <input
            type="search"
            className="notes-panel__search"
            aria-label="Find in notes"
            placeholder="Find in notes"
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        )}
        {hasNotes && view.usedColors.length > 1 && (
          <div className="notes-panel__filter" role="group" aria-label="Colour filter">
            {view.usedColors.map((name) => (
              <button
                key={name}
                type="button"
                className="note-swatch"
                style={{ "--note-color": noteColorCss(name) } as CSSProperties}
                title={`Only ${beatColorLabels[name].toLowerCase()} notes`}
                aria-label={`Only ${beatColorLabels[name].toLowerCase()} notes`}
                aria-pressed={color === name}
                onClick={() => setColor(color === name ? null : name)}
              />
            ))}
          </div>
        )}
        {hasNotes && view.resolvedCount > 0 && (
          <label className="notes-panel__check">
            <input
              type="checkbox"
              checked={showResolved}
              onChange={(event) => setShowResolved(event.target.checked)}
            />
            Show resolved ({view.resolvedCount})
          </label>
        )}
      </div>
      <div className="notes-panel__body">
        {!hasNotes ? (
          <p className="notes-panel__empty">
            Select some script text and press {shortcutKeys("addNote")} (or Insert → TovikNote) to
            leave yourself a note on it. With nothing selected, the note goes on the whole line.
            Notes are never printed in the script.
          </p>
        ) : view.shown.length === 0 ? (
          <p className="notes-panel__empty">No notes match.</p>
        ) : (
          <ol className="notes-panel__list">
            {view.shown.map((note) => {
              const { place, covered } = notePlace(props.elements, props.outline, note);
              return (
                <NoteCard
                  key={note.id}
                  note={note}
                  place={place}
                  covered={covered}
                  active={props.activeIds.includes(note.id)}
                  focused={props.focusId === note.id}
                  onFocused={props.onFocused}
                  onUpdate={props.onUpdate}
                  onDelete={props.onDelete}
                  onSelect={props.onSelect}
                  onHover={props.onHover}
                />
              );
            })}
          </ol>
        )}
      </div>
      <label className="notes-panel__footer">
        <input
          type="checkbox"
          checked={props.notesInPdf}
          onChange={(event) => props.onNotesInPdfChange(event.target.checked)}
        />
        List open notes at the end of the PDF
      </label>
    </aside>
  );
}
