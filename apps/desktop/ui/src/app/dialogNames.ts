/**
 * The names of the dialogs the window shows, one at a time: `AppState.openDialog` holds the open
 * one. Each feature host owns its names; they are listed here so that a misspelt name fails to
 * compile instead of opening nothing.
 */

import type { ReportKind } from "../planning/reports/reports";
import type { PageSetupDialog } from "../setup/pageSetup/PageSetupDialogs";

export type DialogName =
  // The frame's own dialogs.
  | "revert"
  | "recover"
  | "samples"
  | "goToPage"
  | "export"
  | "print"
  | "printWatermark"
  | "elementSettings"
  | PageSetupDialog
  // Planning: scene numbers, the Characters dialog and its cast list tab, the reports.
  | "sceneNumbers"
  | "sceneNumber"
  | "characters"
  | "castList"
  | `report:${ReportKind}`
  // Revisions.
  | "issueRevision"
  | "revisionColors"
  | "revisionHistory"
  | "pageLockGuide"
  // Help, the thesaurus, Preferences (optionally at a section) and co-writing.
  | "namesDatabase"
  | "statistics"
  | "shortcuts"
  | "about"
  | "userGuide"
  | "thesaurus"
  | "preferences"
  | `preferences:${string}`
  | "collaborate";
