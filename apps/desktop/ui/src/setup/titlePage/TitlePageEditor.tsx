// The Title Page view: a toolbar, a guide line or first-time tip, and the sheet in editing mode.
// Structured pages offer underline and episode toggles; pages kept as written offer line
// alignment, adding and deleting lines and the switch to the standard fields.

import { useEffect, useState } from "react";
import { RibbonIcon } from "../../icons/icons";
import type { PageSize, TitleAlignment, TitleLine, TitlePage } from "../../model/settings";
import { titlePageHasContent } from "../../model/titleLines";
import type { TitleField } from "./titleFieldTexts";
import { lineAlignments } from "./titleFieldTexts";
import { readGuideHidden, writeGuideHidden } from "./titleGuideFlag";
import { newLineLike, replaceLineText, splitTitleLine } from "./titleLineEdits";
import { TitleSheet, type AsWrittenEditing } from "./TitleSheet";

interface TitlePageEditorProps {
  page: TitlePage;
  pageSize: PageSize;
  zoom: number;
  /** What the undo button names, or null when there is nothing to undo. */
  undoLabel: string | null;
  onChange: (field: Exclude<TitleField, "authors">, text: string) => void;
  onAuthorsChange: (authors: string[]) => void;
  onLinesChange: (lines: TitleLine[]) => void;
  onUseFields: () => void;
  onToggleUnderline: () => void;
  onOpenTovikCover: () => void;
  onUndo: () => void;
  onBack: () => void;
}

/** The title page view. */
export function TitlePageEditor(props: TitlePageEditorProps) {
  const { page } = props;
  const lines = page.as_written ?? [];
  const kept = lines.length > 0;
  const [episodeShown, setEpisodeShown] = useState(false);
  const [guideHidden, setGuideHidden] = useState(readGuideHidden);
  const [selected, setSelected] = useState<number | null>(null);
  useEffect(() => {
    if (selected !== null && selected >= lines.length) setSelected(null);
  }, [selected, lines.length]);

  const replaceLines = (next: TitleLine[], select: number | null) => {
    props.onLinesChange(next);
    setSelected(select);
  };
  const asWritten: AsWrittenEditing = {
    selected,
    onSelect: setSelected,
    onTextChange: (index, text) =>
      props.onLinesChange(
        lines.map((line, i) => (i === index ? replaceLineText(line, text) : line)),
      ),
    onSplit: (index, caret) => {
      const [first, second] = splitTitleLine(lines[index]!, caret);
      replaceLines([...lines.slice(0, index), first, second, ...lines.slice(index + 1)], index + 1);
    },
    onRemoveEmpty: (index) =>
      replaceLines(
        lines.filter((_, i) => i !== index),
        Math.max(0, index - 1),
      ),
  };
  const setAlignment = (alignment: TitleAlignment) => {
    if (selected === null) return;
    props.onLinesChange(
      lines.map((line, i) => {
        if (i !== selected) return line;
        const { alignment: _old, ...rest } = line;
        return alignment === "left" ? rest : { ...rest, alignment };
      }),
    );
  };
  const addLine = () => {
    const at = selected === null ? lines.length : selected + 1;
    const model = lines[at - 1];
    const line = model ? newLineLike(model, "") : { text: "" };
    replaceLines([...lines.slice(0, at), line, ...lines.slice(at)], at);
  };
  const deleteLine = () => {
    if (selected === null || lines.length < 2) return;
    const next = lines.filter((_, i) => i !== selected);
    replaceLines(next, Math.min(selected, next.length - 1));
  };
  const hasEpisode = (page.episode ?? "").trim() !== "";
  const hideGuide = (hidden: boolean) => {
    setGuideHidden(hidden);
    writeGuideHidden(hidden);
  };
  const selectedLine = selected === null ? null : lines[selected];
  const hasContent = titlePageHasContent(page);

  return (
    <main className="workspace workspace--title-page title-page-view">
      <div className="title-page-view__toolbar" role="toolbar" aria-label="Title Page">
        <button type="button" onClick={props.onBack}>
          <RibbonIcon name="back" size={16} /> Back to script
        </button>
        <span className="title-page-view__name">Title Page</span>
        <span className="title-page-view__spacer" />
        {kept ? (
          <>
            <span className="title-page-view__group" role="group" aria-label="Line alignment">
              {lineAlignments.map(({ value, label }) => (
                <button
                  key={value}
                  type="button"
                  disabled={!selectedLine}
                  aria-pressed={selectedLine ? (selectedLine.alignment ?? "left") === value : false}
                  title={
                    selectedLine
                      ? `Align the line ${label.toLowerCase()}`
                      : "Click a line on the page first"
                  }
                  onClick={() => setAlignment(value)}
                >
                  {label}
                </button>
              ))}
            </span>
            <button type="button" title="Add a line under the selected one" onClick={addLine}>
              Add line
            </button>
            <button
              type="button"
              title="Delete the selected line"
              disabled={selected === null || lines.length < 2}
              onClick={deleteLine}
            >
              Delete line
            </button>
            <button
              type="button"
              title="Switch to Brevane's standard title page fields, filled in from these lines"
              onClick={() => {
                setSelected(null);
                props.onUseFields();
              }}
            >
              Use standard fields
            </button>
          </>
        ) : (
          <>
            <button
              type="button"
              aria-pressed={page.underline_title === true}
              title="Underline the title (optional; plain capitals are just as standard)"
              onClick={props.onToggleUnderline}
            >
              <RibbonIcon name="underline" size={16} /> Underline title
            </button>
            <button
              type="button"
              aria-pressed={episodeShown || hasEpisode}
              disabled={hasEpisode}
              title={
                hasEpisode
                  ? "Clear the episode title on the page to remove it"
                  : "TV pilots and episodes: add an episode title under the series title"
              }
              onClick={() => setEpisodeShown((shown) => !shown)}
            >
              Episode title
            </button>
          </>
        )}
        {props.undoLabel && (
          <button
            type="button"
            title={`Put back the title page as it was before ${props.undoLabel}`}
            onClick={props.onUndo}
          >
            <RibbonIcon name="undo" size={16} /> Undo {props.undoLabel}
          </button>
        )}
        <button type="button" className="title-page-view__primary" onClick={props.onOpenTovikCover}>
          <RibbonIcon name="sparkle" size={16} /> Build with TovikCover
        </button>
      </div>
      <div className="title-page-view__scroll">
        {kept ? (
          <p className="title-page-view__guide">
            This title page is kept exactly as it was written. Click a line to change it; Enter
            starts a new line.
          </p>
        ) : !hasContent && !guideHidden ? (
          <div className="title-page-view__tip">
            <p>
              <strong>New to title pages?</strong> The grey text shows what goes where on a
              professional title page and is never printed. Click any part of the page to write your
              own, or let <strong>TovikCover</strong> build it from a few questions.
            </p>
            <button
              type="button"
              className="title-page-view__tip-close"
              aria-label="Hide this tip"
              title="Hide this tip (bring it back with Show tips)"
              onClick={() => hideGuide(true)}
            >
              <RibbonIcon name="close" size={14} />
            </button>
          </div>
        ) : (
          <p className="title-page-view__guide">
            Grey text is only a guide. Empty parts are left off the printed page, and the spacing
            closes up.
            {guideHidden && !hasContent && (
              <>
                {" "}
                <button
                  type="button"
                  className="title-page-view__link"
                  onClick={() => hideGuide(false)}
                >
                  Show tips
                </button>
              </>
            )}
          </p>
        )}
        <TitleSheet
          page={page}
          pageSize={props.pageSize}
          style={props.zoom !== 1 ? { zoom: props.zoom } : undefined}
          editing={{
            showEpisode: episodeShown,
            onChange: props.onChange,
            onAuthorsChange: props.onAuthorsChange,
            asWritten,
          }}
        />
      </div>
    </main>
  );
}
