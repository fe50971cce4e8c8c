import { useEffect, useRef } from "react";
import { RibbonIcon } from "../../icons/icons";
import { decodePreviewImage } from "./printService";
import type { PrintJobInfo } from "./printRecords";

/** The widest preview asked of the native side, in device pixels. */
const maxPreviewWidth = 1600;

interface PrintPagePreviewProps {
  prepared: PrintJobInfo | null;
  /** The page shown, counted from 0. */
  page: number;
  /** The page is among those chosen for printing. */
  printed: boolean;
  busy: boolean;
  /** Asks the native side for the page's pixels at a width in device pixels. */
  preview: (job: number, page: number, width: number) => Promise<ArrayBuffer>;
}

/** The width in device pixels to render a page at so that it fills the box at full sharpness. */
function previewWidth(
  box: { width: number; height: number },
  page: { width: number; height: number },
  pixelRatio: number,
): number {
  const fit = Math.min(box.width, (box.height * page.width) / page.height);
  const width = Math.min(maxPreviewWidth, Math.round(fit * (pixelRatio || 1)));
  return width > 0 ? width : 600;
}

/** One page of the prepared job as the printer will get it, drawn from the native pixels. */
export function PrintPagePreview({
  prepared,
  page,
  printed,
  busy,
  preview,
}: PrintPagePreviewProps) {
  const boxRef = useRef<HTMLDivElement>(null);
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const size = prepared?.pages[page];
  const pageWidth = size?.width ?? null;
  const pageHeight = size?.height ?? null;
  const job = prepared?.job ?? null;

  useEffect(() => {
    const box = boxRef.current;
    if (job === null || pageWidth === null || pageHeight === null || !box) return;
    let wanted = true;
    const width = previewWidth(
      { width: box.clientWidth, height: box.clientHeight },
      { width: pageWidth, height: pageHeight },
      window.devicePixelRatio,
    );
    preview(job, page, width).then(
      (bytes) => {
        const image = decodePreviewImage(bytes);
        const canvas = canvasRef.current;
        if (!image || !wanted || !canvas) return;
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d");
        if (!context) return;
        const data = context.createImageData(image.width, image.height);
        data.data.set(image.pixels);
        context.putImageData(data, 0, 0);
      },
      () => {},
    );
    return () => {
      wanted = false;
    };
  }, [job, page, pageWidth, pageHeight, preview]);

  const skipped = prepared !== null && !printed;
  const classes = ["print-page", busy && "is-busy", skipped && "is-skipped"].filter(Boolean);
  return (
    <div ref={boxRef} className={classes.join(" ")}>
      {pageWidth !== null && pageHeight !== null ? (
        <canvas
          ref={canvasRef}
          className="print-page__sheet"
          width={Math.round(pageWidth)}
          height={Math.round(pageHeight)}
          role="img"
          aria-label={`Page ${page + 1}`}
        />
      ) : (
        <div className="print-page__empty">
          <RibbonIcon name="print" size={28} />
        </div>
      )}
      {skipped && <span className="print-page__badge">Not printed</span>}
    </div>
  );
}
