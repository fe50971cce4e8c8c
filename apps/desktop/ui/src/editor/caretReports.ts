/**
 * What the script editor tells its host about the caret and the pages: the element type, the text
 * format and the notes at the caret, and the page count, each sent when it changes.
 *
 * After an edit the caret's report waits until the edit's frame has been painted: the ribbon it
 * changes (an Enter's new element type) is then drawn in a frame of its own instead of widening the
 * edit's repaint to the top of the window. A move reports at once.
 */

import type { EditorState } from "prosemirror-state";
import { elementTypeOf } from "./commands/caretElement";
import {
  selectionFormat,
  selectionFormatChanged,
  type SelectionFormat,
} from "./commands/selectionFormat";
import { afterNextPaint } from "./idleAfterPaint";
import { activeNoteIds } from "./notes/notesPlugin";
import { paginationOf } from "./pageView/pageBreaks";
import type { ElementType } from "../model/elementTypes";

/** The host's listeners for the reports. */
export interface CaretListeners {
  /** Receives the page view's page count once drawn and whenever it changes. */
  onPageCount?: (count: number) => void;
  onActiveTypeChange?: (type: ElementType) => void;
  onFormatChange?: (format: SelectionFormat) => void;
  onActiveNotesChange?: (ids: string[]) => void;
}

/** The reports of one editor. */
export interface CaretReports {
  /** The first reports, of the opened script's state: page count, element type, format. */
  opened(state: EditorState): void;
  /** Reports the caret as the view has it now, and cancels a report held back. */
  caret(): void;
  /** Reports the caret once the edit's frame has been painted, unless a report is due already. */
  caretAfterEdit(): void;
  /** Reports the page count of `state` when it changed. */
  pages(state: EditorState): void;
  /** Cancels the report held back after an edit. */
  stop(): void;
}

/**
 * The reports to `host()` of an editor opened on `state`, the caret read from `shown()`, the
 * view's state.
 */
export function caretReports(
  state: EditorState,
  host: () => CaretListeners,
  shown: () => EditorState,
): CaretReports {
  let lastFormat = selectionFormat(state);
  let lastNotes = activeNoteIds(state).join("\u0000");
  /** Cancels the report of the caret held back after an edit, while one is due. */
  let held: (() => void) | null = null;
  // An empty script is one page.
  let lastPages = 0;
  const caret = () => {
    held?.();
    held = null;
    const current = shown();
    const listeners = host();
    listeners.onActiveTypeChange?.(headElementType(current));
    const format = selectionFormat(current);
    if (selectionFormatChanged(format, lastFormat)) {
      lastFormat = format;
      listeners.onFormatChange?.(format);
    }
    const notes = activeNoteIds(current);
    if (notes.join("\u0000") !== lastNotes) {
      lastNotes = notes.join("\u0000");
      listeners.onActiveNotesChange?.(notes);
    }
  };
  const pages = (current: EditorState) => {
    const count = paginationOf(current)?.pageCount ?? 1;
    if (count === lastPages) return;
    lastPages = count;
    host().onPageCount?.(count);
  };
  return {
    opened(opened) {
      pages(opened);
      host().onActiveTypeChange?.(headElementType(opened));
      host().onFormatChange?.(lastFormat);
    },
    caret,
    caretAfterEdit() {
      held ??= afterNextPaint(caret);
    },
    pages,
    stop() {
      held?.();
    },
  };
}

/**
 * The type of the element holding the selection's head. A selection of the whole script has its
 * head outside every element, after the last one, which it reports.
 */
function headElementType(state: EditorState): ElementType {
  const { $head } = state.selection;
  if ($head.depth > 0) return elementTypeOf($head.node(1));
  const last = state.doc.childCount - 1;
  return elementTypeOf(state.doc.child(Math.min($head.index(0), last)));
}
