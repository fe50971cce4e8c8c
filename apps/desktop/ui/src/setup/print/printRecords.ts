// The records of the print protocol as the native side reads and writes them.

/** The print job now current and its page sizes in points (null for a size that is not finite). */
export interface PrintJobInfo {
  job: number;
  pages: { width: number | null; height: number | null }[];
}

/** One system printer; the list comes with the default first, then by name. */
export interface PrinterInfo {
  name: string;
  isDefault: boolean;
  duplex: boolean;
  color: boolean;
}

/** How the sheets are printed: one side, or both sides flipped on the long or the short edge. */
export type DuplexMode = "off" | "long_edge" | "short_edge";

/** What `print_pages` prints; every field is required and sent in this key order. */
export interface PrintSettings {
  job: number;
  printer: string;
  /** 0 prints one copy. */
  copies: number;
  collate: boolean;
  /** Zero-based page indices of the job, printed in this order. */
  pages: number[];
  duplex: DuplexMode;
  color: boolean;
  /** The name the system's print queue shows. */
  title: string;
}
