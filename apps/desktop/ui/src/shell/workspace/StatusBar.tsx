// The status bar under the editor screen: the status message, then the document's counts, its
// page size and the script zoom.

import { useRef, type ReactNode } from "react";
import type { AppState } from "../../app/appState";
import { sameProps } from "../../app/sameProps";
import { useTypedState, type TypedSource } from "../../app/typedState";
import { formatDisplayDate } from "../../model/dates";
import { countLabel, pageSizeLabel, scriptCounts, zoomLabel } from "./statusCounts";

/** Props of `StatusBar`. */
interface StatusBarProps {
  message: string;
  /** The document's source: the bar follows the typing itself. */
  source: TypedSource;
  /** The pages of the loaded script as drawn; null until known, and then nothing is shown. */
  pageCount: number | null;
  /** The zoom of the view shown, as the ribbon's zoom box gives it. */
  zoom: number;
  hidden: boolean;
  /** The live session's chip, shown after the message while a session runs. */
  sessionChip?: ReactNode;
}

/** What the bar shows of the document. */
interface DocumentCounts {
  words: number;
  scenes: number;
  locked: boolean;
  /** The date the pages were locked on, as shown, or "". */
  lockedOn: string;
  pageSize: string | undefined;
}

function documentCounts({ document }: AppState): DocumentCounts {
  const { elements, settings } = document.project;
  const { words, scenes, locked } = scriptCounts(elements);
  return {
    words,
    scenes,
    locked: locked > 0,
    lockedOn:
      locked > 0 && settings.pages_locked_on ? formatDisplayDate(settings.pages_locked_on) : "",
    pageSize: settings.page_size,
  };
}

/**
 * The status bar, hidden on the home screen. Only the message is announced (politely): the
 * counts change with every word typed and are read when the writer asks for them.
 */
export function StatusBar({
  message,
  source,
  pageCount,
  zoom,
  hidden,
  sessionChip,
}: StatusBarProps) {
  // The counts as last shown while they are the same: a key within a word renders nothing.
  const shown = useRef<DocumentCounts | null>(null);
  const { words, scenes, locked, lockedOn, pageSize } = useTypedState(source, (state) => {
    const counts = documentCounts(state);
    if (shown.current && sameProps(shown.current, counts)) return shown.current;
    shown.current = counts;
    return counts;
  });
  let pages = pageCount === null ? "" : countLabel(pageCount, "page");
  if (locked && pageCount !== null) pages += lockedOn ? ` · locked ${lockedOn}` : " · locked";
  return (
    <footer className="status-bar" hidden={hidden}>
      <span className="status-message" role="status" aria-live="polite">
        {message}
      </span>
      {sessionChip}
      <span className="status-item">{countLabel(words, "word")}</span>
      <span className="status-item">{countLabel(scenes, "scene")}</span>
      <span
        className="status-item"
        title={lockedOn ? `Pages locked on ${lockedOn}` : undefined}
        hidden={pageCount === null}
      >
        {pages}
      </span>
      <span className="status-item">{pageSizeLabel(pageSize)}</span>
      <span className="status-item">{zoomLabel(zoom)}</span>
    </footer>
  );
}
