/**
 * The notes panel's handlers: notes changed, deleted, selected and hovered through editor
 * commands, and the document's switch for notes in the PDF.
 */

import type { EditorView } from "prosemirror-view";
import {
  deleteNoteCommand,
  focusNote,
  selectNoteCommand,
  updateNoteCommand,
  type NoteChanges,
} from "../../editor/notes/notesPlugin";
import { runCommand, type PlanningHost } from "./planningHost";

/**
 * Scrolls the script so that the selection's element stands in the middle of the view. The
 * editor scrolls to its selection only while it has the focus, and a note card keeps it.
 */
function scrollToSelectedText(view: EditorView): void {
  const { node } = view.domAtPos(view.state.selection.from);
  const element = node instanceof Element ? node : node.parentElement;
  element?.closest(".screenplay-element")?.scrollIntoView({ block: "center" });
}

/** The note handlers over `host`. */
export function createNoteHandlers(host: PlanningHost) {
  const run = (command: Parameters<typeof runCommand>[1]) => runCommand(host, command);

  return {
    onUpdateNote: (id: string, changes: NoteChanges) => run(updateNoteCommand(id, changes)),
    onDeleteNote: (id: string) => run(deleteNoteCommand(id)),
    onSelectNote: (id: string) => {
      const shown = run(selectNoteCommand(id));
      const view = host.editor()?.view();
      if (shown && view) scrollToSelectedText(view);
      return shown;
    },
    onHoverNote: (id: string | null) =>
      run((state, dispatch) => {
        dispatch?.(focusNote(state.tr, id));
        return true;
      }),
    onNotesInPdfChange(on: boolean) {
      host.updateDocument((document) => {
        const { notes_in_pdf: _old, ...settings } = document.project.settings;
        return {
          ...document,
          project: {
            ...document.project,
            settings: on ? { ...settings, notes_in_pdf: true } : { ...settings },
          },
        };
      });
    },
  };
}
