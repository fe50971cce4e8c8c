/**
 * The Preferences dialog: the writer's own settings and, in one place, a few things that live
 * elsewhere (storage folders, the screenplay's continuations, the personal dictionary, installed
 * languages, the update check). It has no OK or Cancel: every change takes effect at once.
 */

import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import type { StorageKind, StorageLocations } from "../../library/libraryRecords";
import type { Continuations } from "../../model/settings";
import type { DictionaryService } from "../../services/dictionaryService";
import type { WorkerSpellingService } from "../../services/workerSpellingService";
import type { AppSettings } from "../../app/appSettings";
import type { OpenDialogOptions } from "../../app/host";
import { AboutSupportSection, FolderSetting, type UpdateCheckResult } from "./settingsParts";
import {
  ContinuationsSection,
  LanguagesSection,
  ProfileSection,
  SavingSection,
  SpellingSection,
  CompletionSection,
} from "./settingsSections";
import "./settings.css";

export type SettingsSectionId =
  | "files"
  | "saving"
  | "tovikcue"
  | "continuations"
  | "spelling"
  | "languages"
  | "profile"
  | "about";

/** The sections in the order of the navigation list. */
export const settingsSections: readonly { id: SettingsSectionId; label: string }[] = [
  { id: "files", label: "Files & Storage" },
  { id: "saving", label: "Saving" },
  { id: "tovikcue", label: "TovikCue" },
  { id: "continuations", label: "Continuations" },
  { id: "spelling", label: "TovikCheck" },
  { id: "languages", label: "Languages" },
  { id: "profile", label: "Profile" },
  { id: "about", label: "About & Support" },
];

interface SettingsDialogProps {
  settings: AppSettings;
  update: (changes: Partial<AppSettings>) => void;
  /** The current screenplay's language id. */
  scriptLanguage: string;
  continuations: Continuations;
  onContinuations: (next: Continuations) => void;
  wholeSentences: boolean;
  onWholeSentences: (on: boolean) => void;
  /** None outside the desktop host. */
  storage: StorageLocations | null;
  onStorageFolder: (kind: StorageKind, folder: string | null) => Promise<void>;
  chooseFolder: (options: OpenDialogOptions) => Promise<string | null>;
  /** The update manager's check; none outside the desktop host. */
  checkForUpdates: (() => Promise<UpdateCheckResult>) | null;
  dictionaries: DictionaryService;
  spelling: WorkerSpellingService;
  onClose: () => void;
  initialSection?: SettingsSectionId;
}

export function SettingsDialog(props: SettingsDialogProps) {
  const [section, setSection] = useState<SettingsSectionId>(props.initialSection ?? "files");
  const { settings, update } = props;
  const headingId = `settings-section-${section}`;

  let content;
  switch (section) {
    case "files":
      content = <FilesSection {...props} />;
      break;
    case "saving":
      content = <SavingSection settings={settings} update={update} />;
      break;
    case "tovikcue":
      content = <CompletionSection settings={settings} update={update} />;
      break;
    case "continuations":
      content = (
        <ContinuationsSection
          continuations={props.continuations}
          onContinuations={props.onContinuations}
          wholeSentences={props.wholeSentences}
          onWholeSentences={props.onWholeSentences}
        />
      );
      break;
    case "spelling":
      content = (
        <SpellingSection
          settings={settings}
          update={update}
          scriptLanguage={props.scriptLanguage}
          dictionaries={props.dictionaries}
          spelling={props.spelling}
          onInstallMore={() => setSection("languages")}
        />
      );
      break;
    case "languages":
      content = (
        <LanguagesSection scriptLanguage={props.scriptLanguage} dictionaries={props.dictionaries} />
      );
      break;
    case "profile":
      content = <ProfileSection settings={settings} update={update} />;
      break;
    case "about":
      content = <AboutSupportSection checkForUpdates={props.checkForUpdates} />;
      break;
  }

  return (
    <Dialog title="Preferences" wide className="settings-dialog" onClose={props.onClose}>
      <div className="settings-layout">
        <nav className="settings-nav" aria-label="Preferences sections">
          {settingsSections.map(({ id, label }) => (
            <button
              key={id}
              type="button"
              className={id === section ? "is-active" : undefined}
              aria-current={id === section ? "page" : undefined}
              onClick={() => setSection(id)}
            >
              {label}
            </button>
          ))}
        </nav>
        <section
          key={section}
          id={headingId}
          className="settings-section"
          // Labelled by its first heading.
          ref={(element) => {
            const heading = element?.querySelector("h3");
            if (!element || !heading) return;
            heading.id ||= `${headingId}-heading`;
            element.setAttribute("aria-labelledby", heading.id);
          }}
        >
          {content}
        </section>
      </div>
    </Dialog>
  );
}

function FilesSection(props: SettingsDialogProps) {
  const { storage } = props;
  return (
    <>
      <h3>Files &amp; Storage</h3>
      <p className="settings-help">
        Brevane keeps your work in ordinary folders you can back up, sync or copy to another
        computer. Changing a folder only affects new projects and exports; nothing already saved is
        moved.
      </p>
      {storage ? (
        <>
          <FolderSetting
            label="Projects and screenplays"
            help="New projects get their own folder here, and new standalone screenplays are saved here."
            folder={storage.projectsDir}
            defaultFolder={storage.defaultProjectsDir}
            onChange={(folder) => props.onStorageFolder("projects", folder)}
            chooseFolder={props.chooseFolder}
          />
          <FolderSetting
            label="Exports"
            help="Export saves PDFs and other exports here straight away. Use Export As to pick another place."
            folder={storage.exportsDir}
            defaultFolder={storage.defaultExportsDir}
            onChange={(folder) => props.onStorageFolder("exports", folder)}
            chooseFolder={props.chooseFolder}
          />
        </>
      ) : (
        <p className="settings-note">Storage folders can be chosen in the Brevane desktop app.</p>
      )}
    </>
  );
}
