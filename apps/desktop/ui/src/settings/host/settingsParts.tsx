/**
 * The building blocks of the Preferences sections: a storage folder with its chooser, a
 * continuation switch with its small page preview, and the About & Support box.
 */

import { useState, type ReactNode } from "react";
import { friendlyFolderPath } from "../../library/libraryPaths";
import { useAppVersion } from "../../services";

/** The address the Help and support box shows. */
const supportAddress = "support@brevane.app";

/** The answers of the update manager's check, and the texts the About section shows for them. */
export type UpdateCheckResult = "available" | "latest" | "offline" | "failed";

const updateCheckResultTexts: Readonly<Record<UpdateCheckResult, string>> = {
  available: "A new version is ready. See the update message to install it.",
  latest: "You have the latest version.",
  offline: "You seem to be offline. Connect to the internet and try again.",
  failed: "Could not reach the update service. Try again in a little while.",
};

const failureText = (failure: unknown) =>
  failure instanceof Error ? failure.message : String(failure);

interface FolderSettingProps {
  label: string;
  help: string;
  folder: string;
  defaultFolder: string;
  /** Stores the folder (null for the default); a rejection's text shows under the row. */
  onChange: (folder: string | null) => Promise<void>;
  chooseFolder: (options: {
    title: string;
    directory: true;
    defaultPath: string;
  }) => Promise<string | null>;
}

export function FolderSetting(props: FolderSettingProps) {
  const [error, setError] = useState<string | null>(null);
  const lower = props.label.toLowerCase();
  const change = async (folder: string | null) => {
    setError(null);
    try {
      await props.onChange(folder);
    } catch (failure) {
      setError(failureText(failure));
    }
  };
  const browse = async () => {
    const chosen = await props
      .chooseFolder({
        title: `Choose the folder for ${lower}`,
        directory: true,
        defaultPath: props.folder,
      })
      .catch(() => null);
    if (chosen) await change(chosen);
  };
  return (
    <div className="folder-setting">
      <div className="folder-setting__label">{props.label}</div>
      <p className="settings-help">{props.help}</p>
      <div className="folder-setting__row">
        <span className="folder-setting__path" title={props.folder}>
          {friendlyFolderPath(props.folder)}
        </span>
        <button
          type="button"
          className="dialog-button"
          aria-label={`Browse for the ${lower} folder`}
          onClick={() => void browse()}
        >
          Browse…
        </button>
        {props.folder !== props.defaultFolder && (
          <button
            type="button"
            className="dialog-button"
            title={props.defaultFolder}
            onClick={() => void change(null)}
          >
            Use Default
          </button>
        )}
      </div>
      {error && (
        <p role="alert" className="language-row__error">
          {error}
        </p>
      )}
    </div>
  );
}

/** One line of a continuation preview. */
export interface PreviewLine {
  text: string;
  indent?: "cue" | "dialogue" | "right" | "action";
  gap?: boolean;
  mark?: string;
  /** A page break instead of text. */
  pageBreak?: boolean;
}

interface ContinuationOptionProps {
  title: string;
  on: boolean;
  onChange: (on: boolean) => void;
  preview: readonly PreviewLine[];
  children: ReactNode;
}

export function ContinuationOption({
  title,
  on,
  onChange,
  preview,
  children,
}: ContinuationOptionProps) {
  return (
    <div className={on ? "continuation-option" : "continuation-option is-off"}>
      <label className="settings-choice">
        <input type="checkbox" checked={on} onChange={(event) => onChange(event.target.checked)} />
        <span className="continuation-option__title">{title}</span>
      </label>
      <p className="continuation-option__help">{children}</p>
      <div className="continuation-preview" aria-hidden="true">
        {preview.map((line, index) =>
          line.pageBreak ? (
            <div key={index} className="continuation-preview__break" />
          ) : (
            <div
              key={index}
              className={[
                "continuation-preview__line",
                `continuation-preview__line--${line.indent ?? "action"}`,
                line.gap && "continuation-preview__line--gap",
              ]
                .filter(Boolean)
                .join(" ")}
            >
              {line.indent === "cue" ? line.text.toUpperCase() : line.text}
              {line.mark && <span className="continuation-preview__mark">{line.mark}</span>}
            </div>
          ),
        )}
      </div>
    </div>
  );
}

interface AboutSupportSectionProps {
  /** The update manager's check; none outside the desktop host. */
  checkForUpdates: (() => Promise<UpdateCheckResult>) | null;
}

export function AboutSupportSection({ checkForUpdates }: AboutSupportSectionProps) {
  const version = useAppVersion();
  const [copied, setCopied] = useState(false);
  const [checking, setChecking] = useState(false);
  const [result, setResult] = useState<UpdateCheckResult | null>(null);
  const copy = async () => {
    try {
      await navigator.clipboard.writeText(supportAddress);
      setCopied(true);
    } catch {
      setCopied(false);
    }
  };
  const check = async () => {
    if (!checkForUpdates) return;
    setChecking(true);
    setResult(null);
    const answer = await checkForUpdates().catch((): UpdateCheckResult => "failed");
    setChecking(false);
    setResult(answer);
  };
  const status = !checkForUpdates
    ? "Updates work in the Brevane desktop app."
    : checking || result === null
      ? ""
      : updateCheckResultTexts[result];
  return (
    <>
      <h3>About &amp; Support</h3>
      <p className="settings-help">
        Brevane {version}: a free, private screenwriting app that keeps your work on your computer.
      </p>
      <div className="folder-setting">
        <div className="folder-setting__label">Help and support</div>
        <p className="settings-help">
          Questions, problems or ideas? Write to us. We usually answer within 4 hours.
        </p>
        <div className="folder-setting__row">
          <span className="folder-setting__path settings-address">{supportAddress}</span>
          <button type="button" className="dialog-button" onClick={() => void copy()}>
            {copied ? "Copied" : "Copy Address"}
          </button>
        </div>
      </div>
      <div className="folder-setting">
        <div className="folder-setting__label">Updates</div>
        <p className="settings-help">
          Brevane looks for updates by itself while you are online. You can also check now.
        </p>
        <div className="folder-setting__row">
          <button
            type="button"
            className="dialog-button"
            disabled={!checkForUpdates || checking}
            onClick={() => void check()}
          >
            {checking ? "Checking…" : "Check for Updates"}
          </button>
          <span role="status" className="settings-help">
            {status}
          </span>
        </div>
      </div>
    </>
  );
}
