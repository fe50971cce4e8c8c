import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { licenceLabel } from "./shortcutTables";
import "./helpDialogs.css";

/** One licence text installed with the program. */
interface LicenceText {
  name: string;
  text: string;
}

export interface AboutDialogProps {
  /** The logo of the theme in force. */
  logo: string;
  /** The running program's version. */
  version: string;
  /** Reads the print engine's licences; given only in the desktop host. */
  loadLicences?: () => Promise<LicenceText[]>;
  onClose: () => void;
}

type Licences = { kind: "idle" } | { kind: "loading" } | { kind: "done"; list: LicenceText[] };

/** About Brevane: logo, version, statement and, in the desktop host, the licences. */
export function AboutDialog({ logo, version, loadLicences, onClose }: AboutDialogProps) {
  const [licences, setLicences] = useState<Licences>({ kind: "idle" });

  const onToggle = (open: boolean) => {
    if (!open || !loadLicences || licences.kind !== "idle") return;
    setLicences({ kind: "loading" });
    loadLicences().then(
      (list) => setLicences({ kind: "done", list }),
      () => setLicences({ kind: "done", list: [] }),
    );
  };

  return (
    <Dialog title="About Brevane" className="about-dialog" onClose={onClose}>
      <div className="about">
        <img className="about__logo" src={logo} alt="Brevane" />
        <p className="about__version">Version {version}</p>
        <p>
          A free, private, local-first screenwriting app. No accounts, cloud services, analytics,
          advertisements, or telemetry. Your screenplays stay on your computer.
        </p>
        {loadLicences && (
          <details
            className="about__licences"
            onToggle={(event) => onToggle(event.currentTarget.open)}
          >
            <summary>Open-source licences</summary>
            <p>Printing and previews use Poppler and the libraries it relies on. Their licences:</p>
            {licences.kind !== "done" ? (
              <p className="dialog-hint">Loading…</p>
            ) : licences.list.length === 0 ? (
              <p className="dialog-hint">The licence files are missing from this installation.</p>
            ) : (
              licences.list.map((licence) => (
                <details key={licence.name} className="about__licence">
                  <summary>{licenceLabel(licence.name)}</summary>
                  <pre>{licence.text}</pre>
                </details>
              ))
            )}
          </details>
        )}
      </div>
    </Dialog>
  );
}
