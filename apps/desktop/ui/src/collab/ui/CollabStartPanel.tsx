/**
 * The Collaborate dialog's first view: the writer's name, starting a session, joining one by
 * code, and the notice of how the last session ended.
 */

import { useRef, useState, type FormEvent } from "react";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { normalizeSessionCode } from "../sessionCode";
import { copyOutcome, endNotice, type SessionEndReason } from "../sessionEndMessages";
import { displayNameLength } from "../../model/presenceIdentity";
import { sessionCodeLength } from "../signalingProtocol";
import type { CollabSession, SessionSnapshot } from "../sessionTypes";
import { SessionCodeInput } from "./SessionCodeInput";

/** End reasons after which "Try Again" joins the last code again. */
export const retryableEndReasons: readonly SessionEndReason[] = [
  "unreachable",
  "connect_failed",
  "lost",
  "host_left",
];

export const refusedCodeText =
  "That is not a session code: it has eight letters and digits, like BV-7K2Q-M9XH (no U).";

export interface CollabStartPanelProps {
  session: CollabSession;
  snapshot: SessionSnapshot;
  displayName: string;
  onDisplayName: (name: string) => void;
  onProfile: () => void;
  cannotHost: string | null;
  onJoin: (code: string) => void;
}

export function CollabStartPanel(props: CollabStartPanelProps) {
  const { session, snapshot } = props;
  const [name, setName] = useState(props.displayName);
  const [code, setCode] = useState("");
  const [refused, setRefused] = useState(false);
  const blank = name.trim() === "";
  const storeName = () => {
    const trimmed = name.trim();
    if (trimmed !== props.displayName) props.onDisplayName(trimmed);
  };
  const join = (event: FormEvent) => {
    event.preventDefault();
    if (blank || code.length < sessionCodeLength) return;
    const normalized = normalizeSessionCode(`BV-${code}`);
    if (!normalized) return setRefused(true);
    storeName();
    props.onJoin(normalized);
  };
  const ended = snapshot.ended;
  return (
    <div className="collab-start">
      {ended && (
        <div className="collab-notice" role="alert">
          <span>{endNotice(ended, copyOutcome(snapshot))}</span>
          {snapshot.lastCode && retryableEndReasons.includes(ended) && !snapshot.closingCopy && (
            <button
              type="button"
              className="dialog-button collab-notice__action"
              onClick={() => session.retryJoin()}
            >
              Try Again
            </button>
          )}
          <DismissButton onClick={() => session.dismiss()} />
        </div>
      )}
      {snapshot.closingCopy && <UnsentText session={session} text={snapshot.unsentText} />}
      <label className="profile-field">
        <span className="profile-field__label">Your name in the session</span>
        <input
          type="text"
          value={name}
          maxLength={displayNameLength}
          placeholder="Your name"
          autoComplete="off"
          spellCheck={false}
          autoFocus={props.displayName === ""}
          onChange={(event) => setName(event.currentTarget.value)}
          onBlur={storeName}
        />
      </label>
      <p className="settings-help settings-help--after">
        Others see it next to your cursor. Change it and your cursor colour in{" "}
        {/* Out of the Tab order: typing the name and Tab must not land on a dialog's opener. */}
        <button type="button" className="collab-link" tabIndex={-1} onClick={props.onProfile}>
          Preferences → Profile
        </button>
        .
      </p>
      <div className="collab-choices">
        {/* The join section comes first for the keyboard: Tab goes from the name to the code
            field and then to the buttons; the style sheet still shows Start first. */}
        <section className="collab-choice" aria-labelledby="collab-join">
          <h3 id="collab-join">Join a session</h3>
          <p className="settings-help">
            Paste the code the host gave you. The host’s screenplay opens here as an unsaved copy.
          </p>
          <form className="collab-join" onSubmit={join}>
            <SessionCodeInput
              value={code}
              invalid={refused}
              onChange={(raw) => {
                setCode(raw);
                setRefused(false);
              }}
            />
            <button
              type="submit"
              className="dialog-button"
              disabled={blank || code.length < sessionCodeLength}
            >
              Join
            </button>
          </form>
          {refused && (
            <p className="language-row__error" role="alert">
              {refusedCodeText}
            </p>
          )}
        </section>
        <section className="collab-choice collab-choice--start" aria-labelledby="collab-start">
          <h3 id="collab-start">Start a session</h3>
          <p className="settings-help">
            Share this screenplay. You get a code to give to the people you want to write with, and
            you let each of them in. The screenplay stays on your computer and only you save it.
          </p>
          {props.cannotHost !== null && <p className="settings-note">{props.cannotHost}</p>}
          <button
            type="button"
            className="dialog-button dialog-button--primary"
            disabled={blank || props.cannotHost !== null || snapshot.closingCopy}
            onClick={() => {
              storeName();
              session.start();
            }}
          >
            Start Session
          </button>
        </section>
      </div>
      <p className="settings-help collab-privacy">
        Your computers connect directly and encrypted. Brevane’s session service only introduces
        them; the screenplay never passes through it.
      </p>
    </div>
  );
}

/**
 * A private copy about to close: what the host may not have had of it, to copy out, and the
 * button that closes it.
 */
function UnsentText({ session, text }: { session: CollabSession; text: string }) {
  const field = useRef<HTMLTextAreaElement>(null);
  const [copied, setCopied] = useState(false);
  const copy = async () => {
    field.current?.select();
    try {
      if (!navigator.clipboard) throw new Error("no clipboard");
      await navigator.clipboard.writeText(text);
      setCopied(true);
    } catch {
      // The text stays selected for the writer's own copy.
    }
  };
  return (
    <div className="collab-unsent">
      {text !== "" ? (
        <>
          <label className="collab-unsent__label" htmlFor="collab-unsent-text">
            The lines you changed that the host had not confirmed, as they read here (copy them
            before the screenplay closes):
          </label>
          <textarea
            id="collab-unsent-text"
            ref={field}
            className="collab-unsent__text"
            readOnly
            value={text}
            rows={Math.min(6, text.split("\n").length + 1)}
          />
        </>
      ) : (
        <p className="settings-help">The host had confirmed everything you wrote in the script.</p>
      )}
      <DialogActions primary={{ label: "Close the Screenplay", onClick: () => session.dismiss() }}>
        {text !== "" && (
          <DialogButton onClick={() => void copy()}>{copied ? "Copied" : "Copy Text"}</DialogButton>
        )}
      </DialogActions>
    </div>
  );
}

export function DismissButton({ onClick }: { onClick: () => void }) {
  return (
    <button type="button" className="collab-notice__close" aria-label="Dismiss" onClick={onClick}>
      ×
    </button>
  );
}
