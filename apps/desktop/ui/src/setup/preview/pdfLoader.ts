/**
 * Opening a PDF held in memory with pdfjs for drawing inside the page. The library and its worker
 * load on first use; the worker is a module file of the application's own, and pdfjs is told that
 * eval is not allowed, so both run under the page's content security policy. Nothing is written
 * and nothing is fetched besides the library's own files.
 */

import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import type { PDFDocumentProxy, PDFPageProxy } from "pdfjs-dist";

export type { PDFDocumentProxy };

/** An opened PDF and the way to let it go. */
interface LoadedPdf {
  pdf: PDFDocumentProxy;
  close(): void;
}

/** Opens `bytes` (left untouched: pdfjs gets a copy, which it hands to its worker). */
export async function openPdf(bytes: Uint8Array): Promise<LoadedPdf> {
  const pdfjs = await import("pdfjs-dist");
  if (!pdfjs.GlobalWorkerOptions.workerSrc) pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
  const task = pdfjs.getDocument({
    data: bytes.slice(),
    isEvalSupported: false,
    enableXfa: false,
    useWasm: false,
    useSystemFonts: false,
    stopAtErrors: true,
  });
  const pdf = await task.promise;
  return { pdf, close: () => void task.destroy() };
}

/**
 * Draws `page` into `canvas`, `cssWidth` pixels wide on screen and sharp at the device's pixel
 * ratio; answers once drawn.
 */
export async function drawPdfPage(
  page: PDFPageProxy,
  canvas: HTMLCanvasElement,
  cssWidth: number,
): Promise<void> {
  const base = page.getViewport({ scale: 1 });
  const scale = cssWidth / base.width;
  const ratio = window.devicePixelRatio || 1;
  const viewport = page.getViewport({ scale: scale * ratio });
  canvas.width = Math.floor(viewport.width);
  canvas.height = Math.floor(viewport.height);
  canvas.style.width = `${Math.floor(cssWidth)}px`;
  canvas.style.height = `${Math.floor(viewport.height / ratio)}px`;
  await page.render({ canvas, viewport }).promise;
}
