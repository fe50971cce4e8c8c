import { useEffect, useRef, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import {
  countPhrase,
  fitExportChoice,
  type ExportChoice,
  type ExportSummary,
} from "../export/exportChoice";
import { PdfExportSettings } from "../export/PdfExportSettings";
import { copiesOf, parsePageRange, sheetsOfPaper } from "./pageRange";
import { PrintPagePreview } from "./PrintPagePreview";
import { loadPrintPrefs, pickPrinter, sidesLabels, type PrintPrefs } from "./printPrefs";
import type { DuplexMode, PrinterInfo, PrintJobInfo } from "./printRecords";
import type { PrintService } from "./printService";
import { messageOf, usePrintJob } from "./usePrintJob";

export interface PrintDialogProps {
  initial: ExportChoice;
  /** What the frame tells about the open screenplay: its contents and its watermark. */
  summary: ExportSummary;
  /** The screenplay's name as the frame shows it; the print queue shows it too. */
  title: string;
  /** The native host is present. */
  desktop: boolean;
  /** Prepares the pages of a choice with the whole open document. */
  prepare: (choice: ExportChoice) => Promise<PrintJobInfo>;
  service: Pick<PrintService, "preview" | "release" | "printers" | "print">;
  /** The stored print preferences' JSON value, and their writer. */
  readPrefs: () => unknown;
  writePrefs: (prefs: PrintPrefs) => void;
  onEditWatermark: (choice: ExportChoice) => void;
  /** Saves the pages of `choice` as a PDF instead (offered when there is no printer). */
  onExportPdf: (choice: ExportChoice) => void;
  onPrinted: (choice: ExportChoice, message: string) => void;
  onClose: () => void;
}

type PageMode = "all" | "current" | "range";

/** Shown under the printer choice when the system has no printer. */
export const noPrinterText =
  "This computer has no printer set up. Add one in the system settings (Printers), then open Print again, or save the pages as a PDF to print elsewhere.";

/**
 * The print dialog: printer, copies, pages, sides and colour beside a preview of every page as it
 * will print. The pages are prepared 150 ms after the choice last changed.
 */
export function PrintDialog(props: PrintDialogProps) {
  const { desktop, service } = props;
  const [choice, setChoice] = useState(() => fitExportChoice(props.initial, props.summary));
  const [prefs] = useState(() => loadPrintPrefs(props.readPrefs()));
  const [printers, setPrinters] = useState<PrinterInfo[] | null>(null);
  const [printerName, setPrinterName] = useState("");
  const [copiesText, setCopiesText] = useState("1");
  const [collate, setCollate] = useState(prefs.collate);
  const [mode, setMode] = useState<PageMode>("all");
  const [rangeText, setRangeText] = useState("");
  const [duplex, setDuplex] = useState<DuplexMode>(prefs.duplex);
  const [color, setColor] = useState(prefs.color);
  const [notice, setNotice] = useState<string | null>(
    desktop ? null : "Printing works in the Brevane desktop app.",
  );
  const [page, setPage] = useState(0);
  const [printing, setPrinting] = useState(false);
  const open = useRef(true);
  useEffect(
    () => () => {
      open.current = false;
    },
    [],
  );

  const { prepared, preparedFor } = usePrintJob(
    choice,
    desktop,
    props.prepare,
    service.release,
    (answer) => {
      if ("error" in answer) return setNotice(answer.error);
      setNotice(null);
      setPage((shown) => Math.min(shown, Math.max(0, answer.job.pages.length - 1)));
    },
  );

  useEffect(() => {
    if (!desktop) return;
    service.printers().then(
      (list) => {
        if (!open.current) return;
        setPrinters(list);
        setPrinterName((name) => name || (pickPrinter(list, prefs.printer)?.name ?? ""));
      },
      (reason: unknown) => {
        if (!open.current) return;
        setPrinters([]);
        setNotice(`Could not find the printers: ${messageOf(reason)}`);
      },
    );
  }, [desktop, service, prefs]);

  const busy = desktop && preparedFor !== choice;
  const pageCount = prepared?.pages.length ?? 0;
  const printer = printers?.find((entry) => entry.name === printerName) ?? null;
  const copies = copiesOf(copiesText);
  const range = mode === "range" ? parsePageRange(rangeText, pageCount) : null;
  const pages =
    mode === "all"
      ? Array.from({ length: pageCount }, (_, index) => index)
      : mode === "current"
        ? pageCount > 0
          ? [page]
          : []
        : range && "pages" in range
          ? range.pages
          : null;
  const duplexSent: DuplexMode = printer?.duplex ? duplex : "off";
  const colorSent = printer?.color === false ? false : color;
  const canPrint =
    desktop && prepared !== null && !busy && printer !== null && (pages?.length ?? 0) > 0;

  const print = () => {
    if (!canPrint || printing || !printer || !pages || !prepared) return;
    setPrinting(true);
    setNotice(null);
    props.writePrefs({ printer: printer.name, duplex, color, collate });
    service
      .print({
        job: prepared.job,
        printer: printer.name,
        copies,
        collate,
        pages,
        duplex: duplexSent,
        color: colorSent,
        title: props.title,
      })
      .then(
        () => {
          const copyText = copies > 1 ? `${copies} copies of ` : "";
          const count = countPhrase(pages.length, "page", "pages");
          props.onPrinted(choice, `Sent ${copyText}${count} to ${printer.name}.`);
        },
        (reason: unknown) => {
          if (!open.current) return;
          setPrinting(false);
          setNotice(`Printing failed: ${messageOf(reason)}`);
        },
      );
  };

  const footer =
    notice ??
    (pages && pages.length > 0
      ? `${countPhrase(pages.length, "page", "pages")}${copies > 1 ? ` × ${copies} copies` : ""} · ${countPhrase(
          sheetsOfPaper(pages.length, copies, duplexSent, collate),
          "sheet",
          "sheets",
        )} of paper`
      : "");
  const rangeError = mode === "range" && rangeText.trim() !== "" && range && "error" in range;

  return (
    <Dialog title="Print" wide className="print-dialog" onClose={props.onClose}>
      <form
        className="print-dialog__body"
        onSubmit={(event) => {
          event.preventDefault();
          print();
        }}
      >
        <div className="print-dialog__settings">
          <label className="print-field">
            <span>Printer</span>
            <select
              value={printerName}
              disabled={printers === null || printers.length === 0}
              onChange={(event) => setPrinterName(event.target.value)}
            >
              {printers === null && <option value="">Looking for printers…</option>}
              {printers?.length === 0 && <option value="">No printers found</option>}
              {printers?.map((entry) => (
                <option key={entry.name} value={entry.name}>
                  {entry.isDefault ? `${entry.name} (default)` : entry.name}
                </option>
              ))}
            </select>
          </label>
          {desktop && printers?.length === 0 && notice === null && (
            <div className="print-dialog__no-printer" role="note">
              <p>{noPrinterText}</p>
              <button
                type="button"
                className="dialog-button"
                onClick={() => props.onExportPdf(choice)}
              >
                Export PDF…
              </button>
            </div>
          )}
          <div className="print-field print-field--row">
            <label htmlFor="print-copies">Copies</label>
            <input
              id="print-copies"
              type="number"
              min={1}
              max={999}
              value={copiesText}
              onChange={(event) => setCopiesText(event.target.value)}
              onBlur={() => setCopiesText(String(copies))}
            />
            <label title="Print whole copies one after another">
              <input
                type="checkbox"
                checked={collate}
                disabled={copies === 1}
                onChange={(event) => setCollate(event.target.checked)}
              />
              Collate
            </label>
          </div>
          <fieldset className="print-field">
            <legend>Pages</legend>
            <label>
              <input
                type="radio"
                name="print-pages"
                checked={mode === "all"}
                onChange={() => setMode("all")}
              />
              {pageCount > 0 ? `All (${pageCount})` : "All"}
            </label>
            <label>
              <input
                type="radio"
                name="print-pages"
                checked={mode === "current"}
                onChange={() => setMode("current")}
              />
              {pageCount > 0 ? `The page shown (${page + 1})` : "The page shown"}
            </label>
            <span className="print-field__range">
              <input
                type="radio"
                name="print-pages"
                aria-label="A range of pages"
                checked={mode === "range"}
                onChange={() => setMode("range")}
              />
              <input
                type="text"
                placeholder="e.g. 1-5, 8, 11-"
                aria-label="Pages to print"
                value={rangeText}
                onFocus={() => setMode("range")}
                onChange={(event) => {
                  setMode("range");
                  setRangeText(event.target.value);
                }}
              />
            </span>
            {rangeError && (
              <p role="alert" className="print-field__error">
                {range.error}
              </p>
            )}
          </fieldset>
          <label
            className="print-field"
            title={printer && !printer.duplex ? "This printer prints on one side only" : undefined}
          >
            <span>Sides</span>
            <select
              value={duplexSent}
              disabled={!printer?.duplex}
              onChange={(event) => setDuplex(event.target.value as DuplexMode)}
            >
              {sidesLabels.map(({ value, label }) => (
                <option key={value} value={value}>
                  {label}
                </option>
              ))}
            </select>
          </label>
          <label className="print-field">
            <span>Colour</span>
            <select
              value={colorSent ? "color" : "gray"}
              disabled={printer?.color === false}
              onChange={(event) => setColor(event.target.value === "color")}
            >
              <option value="color">Colour</option>
              <option value="gray">Black and white</option>
            </select>
          </label>
          <hr className="print-dialog__rule" />
          <PdfExportSettings
            choice={choice}
            summary={props.summary}
            update={(change) => setChoice((current) => ({ ...current, ...change }))}
            onEditWatermark={props.onEditWatermark}
          />
        </div>
        <div className="print-dialog__preview">
          <PrintPagePreview
            prepared={prepared}
            page={page}
            printed={pages?.includes(page) ?? false}
            busy={busy}
            preview={service.preview}
          />
          <div className="print-dialog__pager">
            <button
              type="button"
              aria-label="Previous page"
              disabled={page === 0}
              onClick={() => setPage(page - 1)}
            >
              ‹
            </button>
            <span>
              {pageCount > 0
                ? `Page ${page + 1} of ${pageCount}`
                : busy
                  ? "Preparing pages…"
                  : "No pages"}
            </span>
            <button
              type="button"
              aria-label="Next page"
              disabled={page >= pageCount - 1}
              onClick={() => setPage(page + 1)}
            >
              ›
            </button>
          </div>
        </div>
        <DialogActions
          className="print-dialog__footer"
          leading={<span className="print-dialog__notice">{footer}</span>}
          cancel={{ onClick: props.onClose }}
          primary={{
            label: printing ? "Printing…" : "Print",
            submit: true,
            disabled: !canPrint || printing,
          }}
        />
      </form>
    </Dialog>
  );
}
