// The dialog hosts of the frame, one row per feature, drawn in this order after the views. Each
// host draws its dialogs while `openDialog` names one of them, and nothing otherwise.

import type { ComponentType } from "react";
import { ReportsHost } from "../../planning";
import { HelpHost } from "../../services";
import { PreferencesHost } from "../../settings";
import {
  ElementsSettingsHost,
  ImportSummaryHost,
  PrintDialogs,
  RevisionDialogs,
} from "../../setup";
import { hostBridge } from "../../app/appState";
import { GoToPageHost } from "../workspace/GoToPageHost";
import { ExportDialogs } from "./ExportDialogs";
import { RecoverHost, RevertHost, SamplesHost, SaveChangesHost } from "./documentDialogs";
import type { FrameContext } from "./frameContext";

/** One feature's dialogs over the frame. */
interface DialogHost {
  name: string;
  Host: ComponentType<FrameContext>;
}

const editorOf = (frame: FrameContext) => () => frame.editorRef.current;

export const dialogHosts: readonly DialogHost[] = [
  { name: "revert", Host: RevertHost },
  {
    name: "elementSettings",
    Host: (frame) => (
      <ElementsSettingsHost store={frame.store} state={frame.state} editor={editorOf(frame)} />
    ),
  },
  {
    name: "print",
    Host: (frame) => (
      <PrintDialogs
        print={frame.print}
        store={frame.store}
        state={frame.state}
        exportFlow={frame.exportFlow}
        pages={frame.pages}
      />
    ),
  },
  { name: "goToPage", Host: GoToPageHost },
  { name: "samples", Host: SamplesHost },
  { name: "recover", Host: RecoverHost },
  { name: "saveChanges", Host: SaveChangesHost },
  { name: "characters", Host: ({ features }) => features.planning.charactersDialog },
  { name: "sceneNumbers", Host: ({ features }) => features.scenes.sceneNumbers },
  { name: "tagger", Host: ({ features }) => features.tagger.dialog },
  {
    name: "importSummary",
    Host: ({ importSummaries, store, update }) => (
      <ImportSummaryHost
        summaries={importSummaries}
        store={store}
        onShowTitlePage={() => update((current) => ({ ...current, view: "titlePage" }))}
      />
    ),
  },
  {
    name: "revisions",
    Host: (frame) => (
      <RevisionDialogs
        store={frame.store}
        state={frame.state}
        bridge={hostBridge}
        editor={editorOf(frame)}
        revealElement={frame.revealElement}
      />
    ),
  },
  {
    name: "reports",
    Host: (frame) => (
      <ReportsHost
        store={frame.store}
        state={frame.state}
        exportFlow={frame.exportFlow}
        revealElement={frame.revealElement}
        updateWorkspace={frame.update}
      />
    ),
  },
  {
    name: "help",
    Host: (frame) => (
      <HelpHost
        store={frame.store}
        state={frame.state}
        editor={editorOf(frame)}
        updateWorkspace={frame.update}
        theme={frame.theme.resolved}
      />
    ),
  },
  {
    name: "preferences",
    Host: (frame) => (
      <PreferencesHost
        store={frame.store}
        state={frame.state}
        editor={editorOf(frame)}
        library={frame.library}
        changeSettings={frame.appUndo.changeSettings}
        checkForUpdates={() => frame.updates.checkNow()}
      />
    ),
  },
  {
    name: "export",
    Host: (frame) => (
      <ExportDialogs
        flow={frame.exportFlow}
        state={frame.state}
        pages={frame.pages}
        onClose={() => frame.store.set({ openDialog: null })}
        preview={frame.pdfPreview}
      />
    ),
  },
];

/** Every dialog host, in the table's order. */
export function FrameDialogs(frame: FrameContext) {
  return dialogHosts.map(({ name, Host }) => <Host key={name} {...frame} />);
}
