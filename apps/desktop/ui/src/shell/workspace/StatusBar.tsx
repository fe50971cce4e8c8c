// The status bar under the editor screen: the status message, then the document's counts, its
// page size and the script zoom.

import { useMemo, type ReactNode } from "react";
import { selectDocument, useTypedState, type TypedSource } from "../../app/typedState";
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
  const { elements, settings } = useTypedState(source, selectDocument).project;
  const {
    words,
    scenes,
    locked: lockedElements,
  } = useMemo(() => scriptCounts(elements), [elements]);
  const locked = lockedElements > 0;
  const lockedOn =
    locked && settings.pages_locked_on ? formatDisplayDate(settings.pages_locked_on) : "";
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
      <span className="status-item">{pageSizeLabel(settings.page_size)}</span>
      <span className="status-item">{zoomLabel(zoom)}</span>
    </footer>
  );
}
