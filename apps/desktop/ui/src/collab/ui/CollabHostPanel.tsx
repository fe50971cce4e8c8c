/**
 * The Collaborate dialog while hosting: the code to share (with its copy button and the minutes
 * it still lets people ask), notices, a hand-over under way, join requests, the people, the
 * guest-copy policy and the actions.
 */

import { useEffect, useRef, useState } from "react";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { shortcutKeys } from "../../kit/keyboardShortcuts";
import { newCodeNotice, sessionEndMessages } from "../sessionEndMessages";
import type { CollabSession, SessionSnapshot } from "../sessionTypes";
import { CollabPeopleList, JoinRequestList } from "./CollabPeople";
import { DismissButton } from "./CollabStartPanel";

/** How often the minutes left are worked out again while a code has an expiry. */
const minutesTickMs = 10000;

/** Whole minutes until `expires` (at least 1), or 0 without an expiry. */
export function minutesLeft(expires: number | null, now: number): number {
  if (expires === null) return 0;
  return Math.max(1, Math.round((expires - now) / 60000));
}

function useMinutesLeft(expires: number | null): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    if (expires === null) return;
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), minutesTickMs);
    return () => clearInterval(timer);
  }, [expires]);
  return minutesLeft(expires, now);
}

type CopyState = { code: string; text: string } | null;

function CodeArea({ session, snapshot }: { session: CollabSession; snapshot: SessionSnapshot }) {
  const minutes = useMinutesLeft(snapshot.codeExpires);
  const [copied, setCopied] = useState<CopyState>(null);
  const value = useRef<HTMLSpanElement>(null);
  const guests = snapshot.participants.some((p) => !p.host);
  const { code, codeStatus } = snapshot;
  if (codeStatus === "opening")
    return (
      <div className="collab-joining">
        <span className="collab-spinner" aria-hidden="true" />
        <p role="status">Getting a session code…</p>
      </div>
    );
  if (code !== null) {
    const selectCode = () => {
      const range = document.createRange();
      if (!value.current) return;
      range.selectNodeContents(value.current);
      window.getSelection()?.removeAllRanges();
      window.getSelection()?.addRange(range);
    };
    const copy = async () => {
      try {
        if (!navigator.clipboard) throw new Error("no clipboard");
        await navigator.clipboard.writeText(code);
        setCopied({ code, text: "Copied" });
      } catch {
        selectCode();
        setCopied({ code, text: `Press ${shortcutKeys("copy")}` });
      }
    };
    return (
      <div className="collab-code">
        <span className="collab-code__label">Session code</span>
        <span
          ref={value}
          className="collab-code__value"
          aria-label={`Session code ${Array.from(code).join(" ")}`}
          onClick={selectCode}
        >
          {code}
        </span>
        <button type="button" className="dialog-button" onClick={() => void copy()}>
          {copied?.code === code ? copied.text : "Copy Code"}
        </button>
        <p className="collab-code__help">
          Send it to the people you want to write with. It lets people ask to join for {minutes}{" "}
          {minutes === 1 ? "more minute" : "more minutes"}; you let each of them in.
        </p>
      </div>
    );
  }
  if (codeStatus === "unreachable")
    return (
      <div className="collab-code collab-code--closed" role="alert">
        <p className="collab-code__help">
          Could not reach Brevane’s session service, so there is no code
          {guests && " (everyone already here stays)"}. Check your internet connection and try
          again. Brevane also keeps trying by itself.
        </p>
        <button type="button" className="dialog-button" onClick={() => session.newCode()}>
          Try Again
        </button>
      </div>
    );
  return (
    <div className="collab-code collab-code--closed">
      <p className="collab-code__help">
        The code has stopped working{guests && ", but everyone already here stays"}. Make a new one
        to let more people join.
      </p>
      <button type="button" className="dialog-button" onClick={() => session.newCode()}>
        New Code
      </button>
    </div>
  );
}

export function CollabHostPanel({
  session,
  snapshot,
  onClose,
}: {
  session: CollabSession;
  snapshot: SessionSnapshot;
  onClose: () => void;
}) {
  const handingOver = snapshot.handingOver;
  return (
    <div className="collab-live">
      <CodeArea session={session} snapshot={snapshot} />
      {snapshot.notice === "now_host" && (
        <div className="collab-notice" role="status">
          <span>
            You are the host now. Save the screenplay with File → Save As to keep it; only the
            host’s copy is the one to save.
          </span>
          <DismissButton onClick={() => session.dismiss()} />
        </div>
      )}
      {snapshot.notice === "handover_failed" && (
        <div className="collab-notice" role="alert">
          <span>{sessionEndMessages.handover_failed}</span>
          <DismissButton onClick={() => session.dismiss()} />
        </div>
      )}
      {snapshot.notice === "new_code" && snapshot.code !== null && (
        <div className="collab-notice" role="status">
          <span>{newCodeNotice(snapshot.code)}</span>
          <DismissButton onClick={() => session.dismiss()} />
        </div>
      )}
      {handingOver !== null && (
        <div className="collab-joining">
          <span className="collab-spinner" aria-hidden="true" />
          <p role="status">Handing the session to {handingOver}…</p>
          <button type="button" className="dialog-button" onClick={() => session.cancelHandover()}>
            Cancel
          </button>
        </div>
      )}
      <JoinRequestList session={session} snapshot={snapshot} />
      <CollabPeopleList
        participants={snapshot.participants}
        selfId={snapshot.self?.id ?? null}
        presence={snapshot.presence}
        onRemove={(id) => session.remove(id)}
        {...(handingOver === null ? { onMakeHost: (id: string) => session.makeHost(id) } : {})}
      />
      <div className="collab-setting">
        <label className="settings-choice">
          <input
            type="checkbox"
            checked={snapshot.guestCopies}
            onChange={(event) => session.setGuestCopies(event.currentTarget.checked)}
          />
          Guests can keep a copy
        </label>
        <p className="settings-help settings-help--after">
          {snapshot.guestCopies
            ? "Guests can save, export and print the screenplay, and keep it after they leave or the session ends."
            : "Guests can only write in it here: they cannot save, export or print it, and it closes on their computer when they leave or the session ends."}{" "}
          Removing someone always closes it on their computer. Nobody can be stopped from reading or
          retyping what is on their screen, so only let in people you trust with the script.
        </p>
      </div>
      <p className="settings-help">
        Everything is shared as you work: the script, title page, settings, Beat Board, notes and
        outline. The file stays on your computer and only you save it. When you end the session, it
        ends for everyone.
      </p>
      <DialogActions primary={{ label: "Back to Writing", onClick: onClose }}>
        {snapshot.code !== null && (
          <DialogButton title="The old code stops working" onClick={() => session.newCode()}>
            New Code
          </DialogButton>
        )}
        <DialogButton variant="danger" onClick={() => session.end()}>
          End Session
        </DialogButton>
      </DialogActions>
    </div>
  );
}
