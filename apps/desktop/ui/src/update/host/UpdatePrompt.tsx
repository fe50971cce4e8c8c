// The update prompt in the lower right corner: what the update manager's phase asks of the
// writer, with a progress bar while downloading and the release notes on request.

import { useState, useSyncExternalStore } from "react";

import { releaseNoteItems } from "./releaseNotes";
import { systemPackageText, updateFailureText } from "./updateFailure";
import type { UpdateManager } from "./updateManager";
import "./update.css";

export function UpdatePrompt({ manager }: { manager: UpdateManager }) {
  const state = useSyncExternalStore(
    (listener) => manager.subscribe(listener),
    () => manager.snapshot(),
  );
  const [dismissed, setDismissed] = useState<string | null>(null);
  const [notesOpen, setNotesOpen] = useState(false);
  if (state.phase === "idle") return null;
  const { version, currentVersion, notes } = state.info;
  if (state.phase === "ready" && dismissed === version) return null;

  const button = (label: string, action: () => void, primary = false) => (
    <button
      type="button"
      className={primary ? "dialog-button dialog-button--primary" : "dialog-button"}
      onClick={action}
    >
      {label}
    </button>
  );
  const spacer = <span className="update-prompt__spacer" />;

  let title: string;
  let text: string;
  let actions = null;
  let extra = null;
  switch (state.phase) {
    case "available":
      title = `Brevane ${version} is available`;
      // The system's package manager updates its own copy: nothing here is downloaded.
      if (state.info.systemPackage) {
        text = `You have version ${currentVersion}. ${systemPackageText}`;
        actions = <>{button("OK", () => manager.postpone(), true)}</>;
        break;
      }
      text = `You have version ${currentVersion}. Your screenplays are not affected by updating.`;
      actions = (
        <>
          {button("Later", () => manager.postpone())}
          {spacer}
          {button("Install When I Quit", () => void manager.installOnQuit())}
          {button("Restart and Update", () => void manager.restartNow(), true)}
        </>
      );
      if (notes !== null) {
        extra = (
          <>
            <button
              type="button"
              className="update-prompt__link"
              onClick={() => setNotesOpen((open) => !open)}
            >
              {notesOpen ? "Hide what's new" : "What's new"}
            </button>
            {notesOpen && (
              <ul className="update-prompt__notes">
                {releaseNoteItems(notes).map((item, i) => (
                  <li key={i}>{item}</li>
                ))}
              </ul>
            )}
          </>
        );
      }
      break;
    case "downloading": {
      title = `Downloading Brevane ${version}…`;
      text =
        state.then === "now"
          ? "Brevane restarts when the download is done. You can keep writing."
          : "You can keep writing. The update is installed when you quit Brevane.";
      const percent = state.progress === null ? null : Math.round(state.progress * 100);
      extra = (
        <div
          className="update-prompt__bar"
          role="progressbar"
          aria-valuemin={0}
          aria-valuemax={100}
          aria-valuenow={percent ?? undefined}
        >
          <span style={{ width: `${percent ?? 0}%` }} />
        </div>
      );
      break;
    }
    case "ready":
      title = `Brevane ${version} is ready`;
      text = "It is installed when you quit Brevane.";
      actions = (
        <>
          {button("OK", () => setDismissed(version))}
          {spacer}
          {button("Restart Now", () => void manager.restartNow(), true)}
        </>
      );
      break;
    case "failed": {
      const then = state.then;
      const failure = updateFailureText(state.message, version);
      title = failure.title;
      text = failure.text;
      actions = failure.retry ? (
        <>
          {button("Later", () => manager.postpone())}
          {spacer}
          {button(
            "Try Again",
            () => void (then === "now" ? manager.restartNow() : manager.installOnQuit()),
            true,
          )}
        </>
      ) : (
        <>{button("OK", () => manager.postpone(), true)}</>
      );
      break;
    }
  }

  return (
    <div className="update-prompt" role="status" aria-label="Brevane update">
      <div className="update-prompt__title">{title}</div>
      {state.phase === "downloading" && extra}
      <div className="update-prompt__text">{text}</div>
      {state.phase !== "downloading" && extra}
      {actions && <div className="update-prompt__actions">{actions}</div>}
    </div>
  );
}
