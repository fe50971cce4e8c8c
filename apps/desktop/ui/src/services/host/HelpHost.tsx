// The frame's help and tools dialogs: the Names Database, Script statistics, Keyboard shortcuts,
// About and the User Guide, each shown while the open dialog names it (the ribbon's Help and
// Tools buttons set it), and F1 opening the guide when no other dialog is open.

import { useEffect } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { logoDarkUrl, logoLightUrl } from "../../model/logos";
import type { LastArticleStore } from "../guide/UserGuide";
import { lazyFeature } from "../../kit/lazyFeature";
import { AboutDialog, type AboutDialogProps } from "../help/AboutDialog";
import { useAppVersion } from "./appVersion";
import { ShortcutsDialog } from "../help/ShortcutsDialog";
import { StatisticsDialog } from "../help/StatisticsDialog";
import { NamesDialog } from "../names/NamesDialog";
import type { AppState, AppStore } from "../../app/appState";
import { hostAvailable, invoke } from "../../app/host";
import { readStoredText, storageKeys, writeStoredText } from "../../app/storage";
import type { ResolvedTheme } from "../../app/theme";
import { showScript, type WorkspaceState } from "../../app/workspaceState";

// The guide is a chunk of its own, fetched once the Home screen is painted.
const UserGuide = lazyFeature(() => import("../guide/UserGuide").then((guide) => guide.UserGuide));

/** The open-dialog ids of this host's dialogs. */
export const helpDialogs = {
  names: "namesDatabase",
  statistics: "statistics",
  shortcuts: "shortcuts",
  about: "about",
  guide: "userGuide",
} as const;

const lastArticle: LastArticleStore = {
  read: () => readStoredText(storageKeys.userGuideArticle),
  write: (id) => writeStoredText(storageKeys.userGuideArticle, id),
};

const loadLicences = () => invoke("third_party_licences");

/** True for F1 alone, the key that opens the guide. */
function isGuideKey(
  event: Pick<KeyboardEvent, "key" | "ctrlKey" | "metaKey" | "altKey" | "shiftKey">,
): boolean {
  return event.key === "F1" && !event.ctrlKey && !event.metaKey && !event.altKey && !event.shiftKey;
}

interface HelpHostProps {
  store: AppStore;
  state: AppState;
  editor: () => ScriptEditorHandle | null;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  theme: ResolvedTheme;
}

// About asks the program for its version once it opens, not before the start-up probe.
function HostAboutDialog(props: Omit<AboutDialogProps, "version">) {
  return <AboutDialog {...props} version={useAppVersion()} />;
}

export function HelpHost({ store, state, editor, updateWorkspace, theme }: HelpHostProps) {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (!isGuideKey(event)) return;
      // The web view's own F1 is swallowed either way.
      event.preventDefault();
      const now = store.get();
      if (now.openDialog === null && now.pendingLeave === null) {
        store.set({ openDialog: helpDialogs.guide });
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [store]);

  const close = () => store.set({ openDialog: null });
  switch (state.openDialog) {
    case helpDialogs.names:
      return (
        <NamesDialog
          onInsert={(name) => {
            const handle = editor();
            if (!handle) return false;
            updateWorkspace((current) =>
              current.view === "script" ? current : showScript(current),
            );
            if (!handle.insertText(name)) return false;
            // Closing the dialog gives the focus back to its opener; the script keeps it.
            requestAnimationFrame(() => editor()?.focus());
            return true;
          }}
          onAddCharacter={(name) => editor()?.addCharacter(name) ?? false}
          onClose={close}
        />
      );
    case helpDialogs.statistics:
      return <StatisticsDialog elements={state.document.project.elements} onClose={close} />;
    case helpDialogs.shortcuts:
      return <ShortcutsDialog onClose={close} />;
    case helpDialogs.about:
      return (
        <HostAboutDialog
          logo={theme === "dark" ? logoDarkUrl : logoLightUrl}
          loadLicences={hostAvailable() ? loadLicences : undefined}
          onClose={close}
        />
      );
    case helpDialogs.guide:
      return <UserGuide onClose={close} lastArticle={lastArticle} />;
    default:
      return null;
  }
}
