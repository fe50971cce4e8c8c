import type { Command, InvokerOf, NoArgs } from "../../model/commandInvoker";
import type { BrevaneDocument } from "../../model/document";
import type { PrinterInfo, PrintJobInfo, PrintSettings } from "./printRecords";

// The print protocol's five calls, each one named command of the native host: prepare once per
// choice, preview pages of the prepared job, print, and release the job when the dialog closes.
// The print dialog sits below the shell, so it declares the commands here and the frame's command
// table takes them in, with the export request the frame builds as `Options`.

/** The print commands of the bridge, by name. */
export interface PrintCommands<Options extends object> {
  print_prepare: Command<{ document: BrevaneDocument; options: Options }, PrintJobInfo>;
  /**
   * Answers one page as pixels: width and height as little-endian 32-bit words, then the rows
   * from the top in red, green, blue and alpha bytes.
   */
  print_preview: Command<{ job: number; page: number; width: number }, ArrayBuffer>;
  print_release: Command<{ job: number }, null>;
  list_printers: Command<NoArgs, PrinterInfo[]>;
  print_pages: Command<{ settings: PrintSettings }, null>;
}

/** Sends one of the print commands. */
type PrintInvoke<Options extends object> = InvokerOf<PrintCommands<Options>>;

/** The calls of the print protocol; `options` is the export request of the choice. */
export interface PrintService<Options extends object = object> {
  prepare(document: BrevaneDocument, options: Options): Promise<PrintJobInfo>;
  preview(job: number, page: number, width: number): Promise<ArrayBuffer>;
  release(job: number): Promise<null>;
  printers(): Promise<PrinterInfo[]>;
  print(settings: PrintSettings): Promise<null>;
}

export function createPrintService<Options extends object>(
  send: PrintInvoke<Options>,
): PrintService<Options> {
  return {
    prepare: (document, options) => send("print_prepare", { document, options }),
    preview: (job, page, width) => send("print_preview", { job, page, width }),
    release: (job) => send("print_release", { job }),
    printers: () => send("list_printers"),
    print: (settings) => send("print_pages", { settings }),
  };
}

/** A page of a preview as RGBA pixels, row by row from the top. */
interface PreviewImage {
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
