/**
 * The in-application preview of a PDF the native side has just made: its pages drawn with pdfjs
 * inside the dialog, from the bytes in memory. Nothing is saved. Each page is drawn when it
 * scrolls into view; a new byte array opens afresh and lets the previous document go.
 */

import { useEffect, useRef, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import { drawPdfPage, openPdf, type PDFDocumentProxy } from "./pdfLoader";
import "../../styles/pageViews.css";

/** Props of `PdfPreview`. */
interface PdfPreviewProps {
  /** What the PDF is, such as the export's file name. */
  title: string;
  /** The PDF file, as `preview_pdf` answers it. */
  bytes: Uint8Array;
  onClose: () => void;
}

/** How wide a page is drawn on screen, in CSS pixels. */
const pageWidth = 640;

type Shown =
  | { kind: "opening" }
  | { kind: "open"; pdf: PDFDocumentProxy; sizes: { width: number; height: number }[] }
  | { kind: "failed"; message: string };

/** The page count line under the pages. */
function previewStatusText(shown: Shown): string {
  if (shown.kind === "opening") return "Opening the preview…";
  if (shown.kind === "failed") return `Could not show the preview: ${shown.message}`;
  const count = shown.pdf.numPages;
  return `${count} ${count === 1 ? "page" : "pages"}`;
}

/** The preview dialog. */
export function PdfPreview({ title, bytes, onClose }: PdfPreviewProps) {
  const [shown, setShown] = useState<Shown>({ kind: "opening" });

  useEffect(() => {
    let live = true;
    let close: (() => void) | null = null;
    setShown({ kind: "opening" });
    openPdf(bytes).then(
      async (loaded) => {
        close = loaded.close;
        if (!live) return loaded.close();
        const { pdf } = loaded;
        const sizes = [];
        for (let n = 1; n <= pdf.numPages; n += 1) {
          const viewport = (await pdf.getPage(n)).getViewport({ scale: 1 });
          sizes.push({ width: viewport.width, height: viewport.height });
        }
        if (live) setShown({ kind: "open", pdf, sizes });
      },
      (reason: unknown) => {
        if (live)
          setShown({ kind: "failed", message: String((reason as Error)?.message ?? reason) });
      },
    );
    return () => {
      live = false;
      close?.();
    };
  }, [bytes]);

  return (
    <Dialog title={`Preview: ${title}`} wide className="pdf-preview" onClose={onClose}>
      <p role="note" className="pdf-preview__notice">
        Preview only: nothing is saved, sent or issued. Issuing happens in the Issue Manager&apos;s
        last step.
      </p>
      <div className="pdf-preview__pages" aria-label={title}>
        {shown.kind === "open" &&
          shown.sizes.map((size, i) => (
            <PreviewPage key={i} pdf={shown.pdf} number={i + 1} size={size} />
          ))}
      </div>
      <p className="pdf-preview__status" aria-live="polite">
        {previewStatusText(shown)}
      </p>
      <DialogActions cancel={{ label: "Close", onClick: onClose }} />
    </Dialog>
  );
}

/** One page: a canvas of the page's shape, drawn once it comes into view. */
function PreviewPage(props: {
  pdf: PDFDocumentProxy;
  number: number;
  size: { width: number; height: number };
}) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [drawn, setDrawn] = useState(false);
  const { pdf, number } = props;

  useEffect(() => {
    const target = canvas.current;
    if (!target) return;
    let live = true;
    const draw = () =>
      pdf
        .getPage(number)
        .then((page) => drawPdfPage(page, target, pageWidth))
        .then(
          () => live && setDrawn(true),
          () => {},
        );
    if (typeof IntersectionObserver === "undefined") {
      void draw();
      return () => void (live = false);
    }
    const observer = new IntersectionObserver((entries) => {
      if (!entries.some((entry) => entry.isIntersecting)) return;
      observer.disconnect();
      void draw();
    });
    observer.observe(target);
    return () => {
      live = false;
      observer.disconnect();
    };
  }, [pdf, number]);

  const height = Math.round((pageWidth * props.size.height) / props.size.width);
  return (
    <canvas
      ref={canvas}
      className="pdf-preview__page"
      aria-label={`Page ${number}`}
      data-drawn={drawn ? "true" : undefined}
      width={pageWidth}
      height={height}
      style={{ width: `${pageWidth}px`, height: `${height}px` }}
    />
  );
}
