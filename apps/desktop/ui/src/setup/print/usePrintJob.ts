import { useEffect, useRef, useState } from "react";
import { useLatest } from "../../kit/useLatest";
import type { ExportChoice } from "../export/exportChoice";
import type { PrintJobInfo } from "./printRecords";

/** How long the choice must stay unchanged before the pages are prepared for it. */
const prepareDelayMs = 150;

/** What the last preparation gave: its job (none after a failure) and the choice it answered. */
interface PreparedJob {
  prepared: PrintJobInfo | null;
  preparedFor: ExportChoice | null;
}

/** Turns a rejection from the host into its message. */
export function messageOf(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason);
}

/**
 * Prepares the pages of the choice once it has stayed unchanged for 150 ms. The native side keeps
 * one job, so an answer for a choice that changed meanwhile (or after the dialog closed) is
 * released at once, and the last job kept is released when the dialog goes.
 */
export function usePrintJob(
  choice: ExportChoice,
  desktop: boolean,
  prepare: (choice: ExportChoice) => Promise<PrintJobInfo>,
  release: (job: number) => Promise<unknown>,
  onAnswer: (result: { job: PrintJobInfo } | { error: string }) => void,
): PreparedJob {
  const [state, setState] = useState<PreparedJob>({ prepared: null, preparedFor: null });
  const current = useLatest(choice);
  const latest = useLatest({ prepare, release, onAnswer });
  const open = useRef(true);
  const kept = useRef<number | null>(null);

  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
      // oxlint-disable-next-line react/exhaustive-deps -- the job kept last is the one to release
      if (kept.current !== null) void latest.current.release(kept.current).catch(() => {});
      kept.current = null;
    };
  }, [latest]);

  useEffect(() => {
    if (!desktop) return;
    const timer = setTimeout(() => {
      const asked = choice;
      const wanted = () => open.current && current.current === asked;
      latest.current.prepare(asked).then(
        (job) => {
          if (!wanted()) {
            void latest.current.release(job.job).catch(() => {});
            return;
          }
          kept.current = job.job;
          setState({ prepared: job, preparedFor: asked });
          latest.current.onAnswer({ job });
        },
        (reason: unknown) => {
          if (!wanted()) return;
          setState({ prepared: null, preparedFor: asked });
          latest.current.onAnswer({ error: `Could not prepare the pages: ${messageOf(reason)}` });
        },
      );
    }, prepareDelayMs);
    return () => clearTimeout(timer);
  }, [choice, desktop, current, latest]);

  return state;
}
