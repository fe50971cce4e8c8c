// The Show & Print tab of Revision Colors: which passes show, how the screen shows them, and the
// header revised pages print.

import { revisionPassLabel } from "../../model/revisions";
import type {
  RevisionDateStyle,
  RevisionHeaderPages,
  RevisionHeaderSide,
  RevisionsShown,
} from "../../model/settings";
import { nextPass, revisionsShownLabels, type WorkingRevisions } from "./revisionsWorking";

interface RevisionShowPanelProps {
  working: WorkingRevisions;
  onChange: (update: (current: WorkingRevisions) => WorkingRevisions) => void;
}

export function RevisionShowPanel({ working, onChange }: RevisionShowPanelProps) {
  const sample =
    working.passes.find((pass) => pass.id === working.current) ??
    working.passes.at(-1) ??
    nextPass(working);
  const sampleName = sample.name.trim() || "the current pass";
  const header = working.header;
  const set = (change: Partial<WorkingRevisions>) => onChange((c) => ({ ...c, ...change }));
  const setHeader = (change: Partial<typeof header>) =>
    onChange((c) => ({ ...c, header: { ...c.header, ...change } }));
  const label = revisionPassLabel(sample, header);
  const left = header.position === "left";
  const check = (text: string, note: string, checked: boolean, key: keyof WorkingRevisions) => (
    <label className="revisions-dialog__check">
      <input
        type="checkbox"
        checked={checked}
        onChange={(event) => set({ [key]: event.target.checked })}
      />
      <span>
        {text}
        <small className="revisions-dialog__note">{note}</small>
      </span>
    </label>
  );

  return (
    <>
      <fieldset className="revisions-dialog__group">
        <legend>Show revisions</legend>
        <label className="revisions-dialog__field">
          <span>Show revisions</span>
          <select
            value={working.shown}
            onChange={(event) => set({ shown: event.target.value as RevisionsShown })}
          >
            {revisionsShownLabels.map(([value, text]) => (
              <option key={value} value={value}>
                {text}
              </option>
            ))}
          </select>
        </label>
        {working.shown === "pass" && (
          <label className="revisions-dialog__field">
            <span>Pass to show</span>
            <select
              value={working.shownPass ?? ""}
              onChange={(event) =>
                set({ shownPass: event.target.value === "" ? null : Number(event.target.value) })
              }
            >
              <option value="">Choose a pass…</option>
              {working.passes.map((pass) => (
                <option key={pass.id} value={pass.id}>
                  {pass.name}
                </option>
              ))}
            </select>
          </label>
        )}
        <p className="revisions-dialog__note">
          Looking at a pass never changes it. This applies on screen, in the preview, and in PDFs.
        </p>
      </fieldset>
      <fieldset className="revisions-dialog__group">
        <legend>On screen</legend>
        {check(
          "Text colour",
          "Revised text in its pass's colour (PDFs always print black text).",
          working.textColor,
          "textColor",
        )}
        {check(
          "Revision marks",
          "The pass's mark in the right margin, on screen and in PDFs.",
          working.marks,
          "marks",
        )}
        {check(
          "Page colour",
          "Tint revised pages with their pass's paper colour.",
          working.pageColor,
          "pageColor",
        )}
      </fieldset>
      <fieldset className="revisions-dialog__group">
        <legend>In PDFs</legend>
        {check(
          "Print revised pages on their paper colour",
          "Off for crews who print on coloured paper themselves.",
          working.printPageColor,
          "printPageColor",
        )}
        <div className="revisions-dialog__header-choices">
          <label className="revisions-dialog__field">
            <span>Page header</span>
            <select
              value={header.pages ?? "revised"}
              onChange={(event) => setHeader({ pages: event.target.value as RevisionHeaderPages })}
            >
              <option value="revised">On revised pages</option>
              <option value="all">On every page</option>
              <option value="off">Off</option>
            </select>
          </label>
          <label
            className="revisions-dialog__field"
            title={`How the header reads; shown here with ${sampleName}, each page prints its own pass`}
          >
            <span>Style</span>
            <select
              value={header.style ?? "short"}
              onChange={(event) => setHeader({ style: event.target.value as RevisionDateStyle })}
            >
              <option value="short">{revisionPassLabel(sample, { style: "short" })}</option>
              <option value="long">{revisionPassLabel(sample, { style: "long" })}</option>
              <option value="custom">Custom…</option>
            </select>
          </label>
          <label className="revisions-dialog__field">
            <span>Position</span>
            <select
              value={header.position ?? "right"}
              onChange={(event) =>
                setHeader({ position: event.target.value as RevisionHeaderSide })
              }
            >
              <option value="right">Beside the page number</option>
              <option value="left">Top left</option>
            </select>
          </label>
        </div>
        {header.style === "custom" && (
          <label className="revisions-dialog__field">
            <span>Header text</span>
            <input
              type="text"
              placeholder="{PASS} — {date}"
              value={header.custom ?? ""}
              onChange={(event) =>
                setHeader({ custom: event.target.value.replace(/[\r\n]/g, " ") })
              }
            />
            <small className="revisions-dialog__note">
              {"{pass} is the pass name, {PASS} the same in capitals, {date} its date."}
            </small>
          </label>
        )}
        {header.pages !== "off" && (
          <>
            <div
              className={
                left
                  ? "revisions-dialog__sample revisions-dialog__sample--left"
                  : "revisions-dialog__sample"
              }
              aria-label="Header sample"
            >
              <span>{label || "\u00a0"}</span>
              <span>24.</span>
            </div>
            <p className="revisions-dialog__note">
              Shown with {sampleName}. In PDFs each page names its own pass and date.
            </p>
          </>
        )}
      </fieldset>
    </>
  );
}
