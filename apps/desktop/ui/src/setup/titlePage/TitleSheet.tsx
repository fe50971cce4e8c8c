// The title page as a sheet of paper in the script font, read-only or in editing mode. Lines
// stand where the PDF export prints them (`titleSheetLayout`); while editing, each centred block
// is a growing text box under the one before, and a kept line is a button that turns into a box
// when chosen.

import {
  useLayoutEffect,
  useRef,
  type CSSProperties,
  type KeyboardEvent,
  type ReactNode,
} from "react";
import type { PageSize, TitleLine, TitlePage } from "../../model/settings";
import { trimBlankEdges } from "./coverForm";
import { titleFieldGuides, titleFieldHints, type TitleField } from "./titleFieldTexts";
import { styledRuns } from "./titleLineEdits";
import {
  asWrittenLayout,
  blockGap,
  charWidthPt,
  placedTitleLines,
  rowHeightPt,
  titleBlockKinds,
  type PlacedKeptLine,
  type TitleBlockKind,
} from "./titleSheetLayout";
import "../../styles/titlePage.css";

/** The handlers of kept lines while editing. */
export interface AsWrittenEditing {
  selected: number | null;
  onSelect: (index: number | null) => void;
  onTextChange: (index: number, text: string) => void;
  /** Enter: split at the caret (a UTF-16 offset). */
  onSplit: (index: number, caret: number) => void;
  /** Backspace in an empty line. */
  onRemoveEmpty: (index: number) => void;
}

interface TitleSheetEditing {
  showEpisode: boolean;
  onChange: (field: Exclude<TitleField, "authors">, text: string) => void;
  onAuthorsChange: (authors: string[]) => void;
  asWritten?: AsWrittenEditing;
}

interface TitleSheetProps {
  page: TitlePage;
  pageSize: PageSize;
  editing?: TitleSheetEditing;
  style?: CSSProperties;
}

const pt = (value: number) => `${value}pt`;

/** The title page drawn as one sheet. */
export function TitleSheet({ page, pageSize, editing, style }: TitleSheetProps) {
  const kept = page.as_written ?? [];
  const classes = [
    "title-sheet",
    `title-sheet--${pageSize}`,
    page.underline_title === true && "title-sheet--underline",
  ]
    .filter(Boolean)
    .join(" ");
  let body: ReactNode;
  if (kept.length > 0) body = <KeptLines lines={kept} pageSize={pageSize} editing={editing} />;
  else if (editing) body = <EditableFields page={page} editing={editing} />;
  else body = <PrintedLines page={page} pageSize={pageSize} />;
  return (
    <div
      className={classes}
      style={style}
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) editing?.asWritten?.onSelect(null);
      }}
    >
      {body}
    </div>
  );
}

/** The read-only structured page: every printed line at its place. */
function PrintedLines({ page, pageSize }: { page: TitlePage; pageSize: PageSize }) {
  return (
    <>
      {placedTitleLines(page, pageSize).map((line, i) => (
        <div
          key={i}
          className={
            line.underline ? "title-sheet__line title-sheet__line--underline" : "title-sheet__line"
          }
          style={{ left: pt(line.x), top: pt(line.top) }}
        >
          {line.text}
        </div>
      ))}
    </>
  );
}

const hasText = (text: string | undefined) => (text ?? "").trim() !== "";

/** The structured page while editing: the centred blocks in flow, and the corner blocks. */
function EditableFields({ page, editing }: { page: TitlePage; editing: TitleSheetEditing }) {
  const shown = titleBlockKinds.filter(
    (kind) => kind !== "episode" || editing.showEpisode || hasText(page.episode),
  );
  const authorsText = (page.authors ?? []).join("\n");
  const field = (kind: TitleBlockKind) =>
    kind === "authors" ? (
      <GrowingBox
        field="authors"
        value={authorsText}
        onChange={(text) => editing.onAuthorsChange(text.split("\n"))}
        onBlur={() => {
          const authors = page.authors ?? [];
          const tidy = trimBlankEdges(authors);
          if (tidy.join("\n") !== authors.join("\n")) editing.onAuthorsChange(tidy);
        }}
      />
    ) : (
      <GrowingBox
        field={kind}
        value={page[kind] ?? ""}
        onChange={(text) => editing.onChange(kind, text)}
      />
    );
  return (
    <>
      <div className="title-sheet__center">
        {shown.map((kind, i) => (
          <div
            key={kind}
            className="title-sheet__block"
            style={{ marginTop: pt(blockGap(kind, i === 0 ? null : shown[i - 1]!) * rowHeightPt) }}
          >
            {field(kind)}
          </div>
        ))}
      </div>
      <div className="title-sheet__contact">
        <GrowingBox
          field="contact"
          value={page.contact ?? ""}
          onChange={(text) => editing.onChange("contact", text)}
        />
      </div>
      <div className="title-sheet__date">
        <GrowingBox
          field="date"
          value={page.date ?? ""}
          onChange={(text) => editing.onChange("date", text)}
        />
      </div>
    </>
  );
}

/** A text box one row high at least that grows with its content. */
function GrowingBox(props: {
  field: TitleField;
  value: string;
  onChange: (text: string) => void;
  onBlur?: () => void;
}) {
  const ref = useRef<HTMLTextAreaElement>(null);
  useLayoutEffect(() => {
    const box = ref.current;
    if (!box) return;
    box.style.height = "auto";
    box.style.height = `${box.scrollHeight}px`;
  }, [props.value]);
  return (
    <textarea
      ref={ref}
      className={
        props.field === "title"
          ? "title-sheet__field title-sheet__field--title"
          : "title-sheet__field"
      }
      rows={1}
      value={props.value}
      aria-label={titleFieldHints[props.field]}
      title={titleFieldHints[props.field]}
      placeholder={titleFieldGuides[props.field]}
      spellCheck={props.field === "contact" ? false : undefined}
      onChange={(event) => props.onChange(event.target.value)}
      onBlur={props.onBlur}
    />
  );
}

/** The kept lines, each at its own indent; while editing, buttons and one box. */
function KeptLines(props: {
  lines: readonly TitleLine[];
  pageSize: PageSize;
  editing?: TitleSheetEditing;
}) {
  const edit = props.editing?.asWritten;
  return (
    <>
      {asWrittenLayout(props.lines, props.pageSize).map((placed) => (
        <KeptLine
          key={placed.index}
          line={props.lines[placed.index]!}
          placed={placed}
          count={props.lines.length}
          edit={edit}
        />
      ))}
    </>
  );
}

function KeptLine(props: {
  line: TitleLine;
  placed: PlacedKeptLine;
  count: number;
  edit?: AsWrittenEditing;
}) {
  const { line, placed, edit } = props;
  const number = placed.index + 1;
  const style: CSSProperties = {
    top: pt(placed.top),
    left: pt(placed.left * 72),
    width: pt(placed.columns * charWidthPt),
    textAlign: placed.alignment,
  };
  if (edit && edit.selected === placed.index) {
    return (
      <KeptLineBox
        line={line}
        label={`Title page line ${number}`}
        style={style}
        index={placed.index}
        count={props.count}
        edit={edit}
      />
    );
  }
  let offset = 0;
  const pieces = placed.pieces.map((piece, i) => {
    // Each piece takes the styles of the characters it shows, found in order in the line.
    const at = line.text.indexOf(piece.text, offset);
    const from = at < 0 ? offset : at;
    offset = from + piece.text.length;
    const fromPoint = Array.from(line.text.slice(0, from)).length;
    const runs = styledRuns(
      piece.text,
      (line.styles ?? []).map((run) => ({
        ...run,
        from: run.from - fromPoint,
        to: run.to - fromPoint,
      })),
    );
    return (
      <div key={i} className="title-sheet__kept-piece">
        {runs.map((run, j) => (
          <span key={j} style={run.style}>
            {run.text}
          </span>
        ))}
      </div>
    );
  });
  if (!edit) {
    return (
      <div className="title-sheet__kept" style={style}>
        {pieces}
      </div>
    );
  }
  const choose = () => edit.onSelect(placed.index);
  const label = `Title page line ${number}${line.text.trim() ? `: ${line.text}` : " (blank)"}`;
  return (
    <div
      className="title-sheet__kept title-sheet__kept--button"
      style={style}
      role="button"
      tabIndex={0}
      aria-label={label}
      onClick={choose}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          choose();
        }
      }}
    >
      {pieces}
    </div>
  );
}

function KeptLineBox(props: {
  line: TitleLine;
  label: string;
  style: CSSProperties;
  index: number;
  count: number;
  edit: AsWrittenEditing;
}) {
  const { edit, index } = props;
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    const box = event.currentTarget;
    const caret = box.selectionStart ?? 0;
    const atEnd = caret === box.value.length && box.selectionEnd === caret;
    if (event.key === "Enter") {
      event.preventDefault();
      edit.onSplit(index, caret);
    } else if (event.key === "Backspace" && box.value === "") {
      event.preventDefault();
      if (props.count > 1) edit.onRemoveEmpty(index);
    } else if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      edit.onSelect(null);
    } else if (event.key === "ArrowUp" && caret === 0 && index > 0) {
      event.preventDefault();
      edit.onSelect(index - 1);
    } else if (event.key === "ArrowDown" && atEnd && index < props.count - 1) {
      event.preventDefault();
      edit.onSelect(index + 1);
    }
  };
  return (
    <input
      className="title-sheet__kept title-sheet__kept-box"
      style={props.style}
      aria-label={props.label}
      autoFocus
      value={props.line.text}
      onChange={(event) => edit.onTextChange(index, event.target.value)}
      onKeyDown={onKeyDown}
    />
  );
}
