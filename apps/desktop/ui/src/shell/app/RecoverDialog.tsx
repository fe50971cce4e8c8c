// The Recover dialog: the unsaved work an earlier run left behind and the earlier saved versions
// of each screenplay, each to open as a new screenplay or to delete after a confirmation.

import { useCallback, useEffect, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import { useLatest } from "../../kit/useLatest";
import type { RecoveryEntry } from "../../app/commandRecords";
import {
  damagedCopyText,
  groupEarlierVersions,
  recoveryEntryLabel,
  recoveryTimeLabel,
  savedSinceText,
} from "../../app/recoveryLabels";
import "../../styles/recover.css";

/** Props of `RecoverDialog`. */
export interface RecoverDialogProps {
  list: () => Promise<RecoveryEntry[]>;
  remove: (key: string) => Promise<unknown>;
  onOpen: (entry: RecoveryEntry) => void;
  onClose: () => void;
  /** Set outside the desktop host: shown instead of the lists. */
  unavailable?: string | null;
}

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** Open and Delete of one entry, or the question whether to delete it for good. */
function EntryActions(props: {
  name: string;
  /** False for a damaged copy: it can only be deleted. */
  opens: boolean;
  confirming: boolean;
  onOpen: () => void;
  onAskDelete: () => void;
  onDelete: () => void;
  onKeep: () => void;
}) {
  if (props.confirming)
    return (
      <div className="recover__actions" role="group" aria-label={`Delete ${props.name}?`}>
        <span className="recover__confirm">Delete for good?</span>
        <button
          type="button"
          className="dialog-button dialog-button--danger"
          onClick={props.onDelete}
        >
          Delete
        </button>
        <button type="button" className="dialog-button" onClick={props.onKeep}>
          Keep
        </button>
      </div>
    );
  return (
    <div className="recover__actions">
      {props.opens && (
        <button
          type="button"
          className="dialog-button dialog-button--primary"
          aria-label={`Open ${props.name}`}
          onClick={props.onOpen}
        >
          Open
        </button>
      )}
      <button
        type="button"
        className="dialog-button"
        aria-label={`Delete ${props.name}`}
        onClick={props.onAskDelete}
      >
        Delete
      </button>
    </div>
  );
}

/** What the writer should know of an unsaved copy before opening it, if anything. */
function UnsavedNote({ entry }: { entry: RecoveryEntry }) {
  if (entry.damaged !== undefined)
    return (
      <span className="recover__note recover__note--damaged">{damagedCopyText(entry.damaged)}</span>
    );
  if (entry.savedSince) return <span className="recover__note">{savedSinceText}</span>;
  return null;
}

/** The Recover dialog. */
export function RecoverDialog({
  list,
  remove,
  onOpen,
  onClose,
  unavailable = null,
}: RecoverDialogProps) {
  const [entries, setEntries] = useState<RecoveryEntry[] | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [confirming, setConfirming] = useState<string | null>(null);

  // The list is read once when the dialog shows; deletions read it again themselves. A new
  // `list` of a later render is only the same reading, so it reads nothing again.
  const latestList = useLatest(list);
  const load = useCallback(
    () =>
      latestList.current().then(
        (found) => {
          setEntries(found);
          setError(null);
        },
        (reason: unknown) => {
          setEntries([]);
          setError(errorText(reason));
        },
      ),
    [latestList],
  );
  useEffect(() => {
    if (unavailable === null) void load();
  }, [load, unavailable]);

  const deleteEntry = (key: string) => {
    setConfirming(null);
    remove(key).then(load, (reason: unknown) => setError(errorText(reason)));
  };
  const actions = (entry: RecoveryEntry, name: string) => (
    <EntryActions
      name={name}
      opens={entry.damaged === undefined}
      confirming={confirming === entry.key}
      onOpen={() => onOpen(entry)}
      onAskDelete={() => setConfirming(entry.key)}
      onDelete={() => deleteEntry(entry.key)}
      onKeep={() => setConfirming(null)}
    />
  );

  let body;
  if (unavailable !== null) body = <p className="recover__empty">{unavailable}</p>;
  else if (entries === null) body = <p className="recover__empty">Looking for copies…</p>;
  else {
    const now = Date.now();
    const unsaved = entries.filter((entry) => entry.kind === "unsaved");
    const groups = groupEarlierVersions(entries);
    body = (
      <>
        {error !== null && (
          <p className="recover__error" role="alert">
            {error}
          </p>
        )}
        <section className="recover__section" aria-labelledby="recover-unsaved">
          <h3 id="recover-unsaved">Unsaved work</h3>
          <p className="recover__hint">
            Changes that were not saved when Brevane last closed, after a crash or a power cut.
          </p>
          {unsaved.length === 0 ? (
            <p className="recover__empty">Nothing was left unsaved.</p>
          ) : (
            <ul className="recover__list">
              {unsaved.map((entry) => {
                const label = recoveryEntryLabel(entry);
                return (
                  <li key={entry.key} className="recover__item">
                    <div className="recover__text">
                      <span className="recover__name">{label}</span>
                      <span className="recover__detail">
                        Last changed {recoveryTimeLabel(entry.time, now)} ·{" "}
                        {entry.path ?? "never saved"}
                      </span>
                      <UnsavedNote entry={entry} />
                    </div>
                    {actions(entry, `unsaved work of ${label}`)}
                  </li>
                );
              })}
            </ul>
          )}
        </section>
        <section className="recover__section" aria-labelledby="recover-saved">
          <h3 id="recover-saved">Earlier saved versions</h3>
          <p className="recover__hint">
            Each time you save, the version it replaces is kept: at most one every ten minutes, and
            the last twenty of each screenplay.
          </p>
          {groups.length === 0 ? (
            <p className="recover__empty">
              No earlier versions yet. They appear after you have saved a screenplay a few times.
            </p>
          ) : (
            groups.map((group) => (
              <div key={group.screenplayId} className="recover__group">
                <h4 className="recover__group-title">{group.title}</h4>
                <ul className="recover__list">
                  {group.versions.map((entry) => {
                    const time = recoveryTimeLabel(entry.time, now);
                    return (
                      <li key={entry.key} className="recover__item">
                        <div className="recover__text">
                          <span className="recover__name">Saved {time}</span>
                        </div>
                        {actions(entry, `${group.title}, saved ${time}`)}
                      </li>
                    );
                  })}
                </ul>
              </div>
            ))
          )}
        </section>
      </>
    );
  }

  return (
    <Dialog title="Recover" className="recover" wide onClose={onClose}>
      <p className="recover__intro">
        Copies Brevane keeps on this computer. Opening one makes it a new, unsaved screenplay, so
        nothing is overwritten: look it over, then save it where you want it.
      </p>
      {body}
      <DialogActions cancel={{ label: "Close", onClick: onClose }} />
    </Dialog>
  );
}
