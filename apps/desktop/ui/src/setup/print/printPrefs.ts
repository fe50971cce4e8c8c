import type { DuplexMode, PrinterInfo } from "./printRecords";

// The print preferences kept between sessions: the printer, the sides, colour and collation.

export interface PrintPrefs {
  printer?: string;
  duplex: DuplexMode;
  color: boolean;
  collate: boolean;
}

/** The sides choices and their labels, in the order the dialog lists them. */
export const sidesLabels: readonly { value: DuplexMode; label: string }[] = [
  { value: "off", label: "One side" },
  { value: "long_edge", label: "Both sides, long edge (like a book)" },
  { value: "short_edge", label: "Both sides, short edge (flip up)" },
];

const defaultPrefs: PrintPrefs = { duplex: "off", color: true, collate: true };

/** The preferences from their stored JSON value (undefined when none); each bad key its default. */
export function loadPrintPrefs(stored: unknown): PrintPrefs {
  if (typeof stored !== "object" || stored === null) return { ...defaultPrefs };
  const record = stored as Record<string, unknown>;
  const prefs: PrintPrefs = {
    duplex: sidesLabels.some(({ value }) => value === record.duplex)
      ? (record.duplex as DuplexMode)
      : "off",
    color: typeof record.color === "boolean" ? record.color : true,
    collate: typeof record.collate === "boolean" ? record.collate : true,
  };
  if (typeof record.printer === "string") prefs.printer = record.printer;
  return prefs;
}

/** The printer named `wanted`, else the default printer, else the first, else none. */
export function pickPrinter(
  printers: readonly PrinterInfo[],
  wanted: string | undefined,
): PrinterInfo | null {
  return (
    printers.find((printer) => printer.name === wanted) ??
    printers.find((printer) => printer.isDefault) ??
    printers[0] ??
    null
  );
}
