// The list of recovery copies on disk, each to open as a new screenplay or to delete.

import { useEffect, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import type { RecoveryEntry } from "../commandRecords";
import { recoveredName } from "./recoveryStore";

/** Props of `RecoverDialog`. */
export interface RecoverDialogProps {
  list: () => Promise<RecoveryEntry[]>;
  remove: (key: string) => Promise<unknown>;
  /** Set outside the desktop host: why there is nothing to list. */
  unavailable: string | null;
  onOpen: (entry: RecoveryEntry) => void;
  onClose: () => void;
}

/** The Recover dialog. */
export function RecoverDialog({ list, remove, unavailable, onOpen, onClose }: RecoverDialogProps) {
  const [entries, setEntries] = useState<RecoveryEntry[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const reload = () =>
    list().then(
      (found) => setEntries(found),
      (reason: string) => setError(reason),
    );
  useEffect(() => {
    if (unavailable === null) void reload();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  let body;
  if (unavailable !== null) body = <p>{unavailable}</p>;
  else if (error !== null) body = <p>{error}</p>;
  else if (entries === null) body = <p>Looking for recovery copies…</p>;
  else if (entries.length === 0) body = <p>There are no recovery copies.</p>;
  else
    body = (
      <ul className="recover-list">
        {entries.map((entry) => (
          <li key={entry.key} className="recover-list__item">
            <span>{recoveredName(entry)}</span>
            <time dateTime={new Date(entry.time).toISOString()}>
              {new Date(entry.time).toLocaleString()}
            </time>
            <button type="button" className="dialog-button" onClick={() => onOpen(entry)}>
              Open
            </button>
            <button
              type="button"
              className="dialog-button"
              onClick={() =>
                void remove(entry.key).then(reload, (reason: string) => setError(reason))
              }
            >
              Delete
            </button>
          </li>
        ))}
      </ul>
    );
  return (
    <Dialog title="Recover unsaved work" onClose={onClose}>
      {body}
    </Dialog>
  );
}
