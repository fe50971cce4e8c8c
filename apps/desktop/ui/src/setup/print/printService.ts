import type { PrinterInfo, PrintJobInfo, PrintSettings } from "./printRecords";

// The print protocol's five calls, each one named command of the native host: prepare once per
// choice, preview pages of the prepared job, print, and release the job when the dialog closes.

/** Sends one named command with its arguments; rejects with the native message. */
export type PrintInvoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

/** The calls of the print protocol; `options` is the export request of the choice. */
export interface PrintService {
  prepare(document: unknown, options: unknown): Promise<PrintJobInfo>;
  preview(job: number, page: number, width: number): Promise<ArrayBuffer>;
  release(job: number): Promise<null>;
  printers(): Promise<PrinterInfo[]>;
  print(settings: PrintSettings): Promise<null>;
}

export function createPrintService(invoke: PrintInvoke): PrintService {
  const send = <Reply>(command: string, args: Record<string, unknown> = {}) =>
    invoke(command, args) as Promise<Reply>;
  return {
    prepare: (document, options) => send("print_prepare", { document, options }),
    preview: (job, page, width) => send("print_preview", { job, page, width }),
    release: (job) => send("print_release", { job }),
    printers: () => send("list_printers"),
    print: (settings) => send("print_pages", { settings }),
  };
}

/** A page of a preview as RGBA pixels, row by row from the top. */
export interface PreviewImage {
  width: number;
  height: number;
  pixels: Uint8ClampedArray<ArrayBuffer>;
}

/**
 * Reads the reply of `print_preview`: width and height as little-endian 32-bit words, then the
 * pixels. A reply whose length does not match its size is none.
 */
export function decodePreviewImage(bytes: ArrayBuffer): PreviewImage | null {
  if (bytes.byteLength < 8) return null;
  const view = new DataView(bytes);
  const width = view.getUint32(0, true);
  const height = view.getUint32(4, true);
  if (bytes.byteLength !== 8 + width * height * 4) return null;
  return { width, height, pixels: new Uint8ClampedArray(bytes, 8) };
}
