// The App's command table behind the ribbon: one entry per ribbon callback, each running a
// document flow, an editor command, a workspace change or opening a dialog. A command whose
// dialog, panel or view has no component in the frame says so in the status line through
// `notAvailable`; mounting that component is a one-line change of its entry here.

import { importPicture } from "../../editor/pictures/importPicture";
import { isoDate } from "../../model/dates";
import {
  compactRevisions,
  newRevisionSet,
  openRevisionSet,
  revisionSetsOf,
} from "../../model/revisions";
import type { DocumentSettings, Revisions } from "../../model/settings";
import { isPageLockGuideHidden, toggleSplit } from "../../setup";
import type { ThemeChoice } from "../../app/theme";
import type { AppStore } from "../../app/appState";
import type { DialogName } from "../../app/dialogNames";
import type { DocumentFlows } from "../../app/documentFlows";
import type { ExportFlow } from "../../app/exportFlow";
import { helpDialogs, thesaurusDialog } from "../../services";
import { preferencesDialog } from "../../settings";
import type { ScriptCommands } from "./scriptCommands";
import { runClipboard } from "./clipboardActions";
import { navigatorShown } from "./ribbonState";
import { exportBreakdownSheets, toggleTagger } from "../../planning";
import {
  revealInScript,
  setCurrentZoom,
  showScript,
  toggleSpeedView,
  toggleView,
  type WorkspaceState,
} from "../../app/workspaceState";
import { goToPageView } from "../workspace/GoToPageDialog";
import type { RibbonCallbacks } from "./ribbonModel";
import type { SelectionFormat } from "../../editor/commands/selectionFormat";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BeatBoardHandle } from "../../beatBoard";

/** The status text of a command whose target the frame does not hold. */
export function notAvailableText(what: string): string {
  return `${what} is not available.`;
}

/** The picture types Insert Image offers. */
const pictureTypes = "image/png,image/jpeg,image/gif,image/webp,image/bmp";

/** What the command table reaches in the App. */
export interface RibbonActionsContext {
  store: AppStore;
  flows: DocumentFlows;
  exportFlow: ExportFlow;
  script: ScriptCommands;
  editor: () => ScriptEditorHandle | null;
  /** The caret format the editor reported last. */
  format: () => SelectionFormat;
  workspace: () => WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  setTheme: (choice: ThemeChoice) => void;
  /** The App's Undo and Redo router. */
  undoRedo: (direction: "undo" | "redo") => void;
  /** Opens the find bar, for find and replace when `replace`. */
  openFind: (replace: boolean) => void;
  /** Opens the Print dialog with the stored print choice. */
  openPrint: () => void;
  /** Shows the element with this id in the script. */
  revealElement: (id: string) => void;
  /** Asks for one picture file; the default clicks a file input made for it. */
  choosePicture?: (accept: string) => Promise<File | null>;
  /** The Beat Board view's handle while the board shows. */
  beatBoard?: () => BeatBoardHandle | null;
  /** Opens the Collaborate dialog (after the leave question). */
  startCollaboration?: () => void;
}

function pickFile(accept: string): Promise<File | null> {
  return new Promise((resolve) => {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = accept;
    input.addEventListener("change", () => {
      const file = input.files?.[0] ?? null;
      // Emptied at once, so that the same file can be chosen again.
      input.value = "";
      resolve(file);
    });
    input.click();
  });
}

/** The callbacks of the ribbon over the App's `context`. */
export function ribbonActions(context: RibbonActionsContext): RibbonCallbacks {
  const { store, flows, script } = context;
  const status = (statusMessage: string) => store.set({ statusMessage });
  const notAvailable = (what: string) => () => status(notAvailableText(what));
  const openDialog = (id: DialogName) => () => store.set({ openDialog: id });
  const settings = () => store.get().document.project.settings;
  const updateSettings = (change: (current: DocumentSettings) => DocumentSettings) =>
    store.updateDocument((current) => ({
      ...current,
      project: { ...current.project, settings: change(current.project.settings) },
    }));
  const revisions = (): Revisions => settings().revisions ?? {};
  const issuedIds = () =>
    revisionSetsOf(revisions())
      .filter((pass) => pass.issued)
      .map((pass) => pass.id);
  const workspace = context.updateWorkspace;
  const view = (target: Exclude<WorkspaceState["view"], "script">) => () =>
    workspace((current) => toggleView(current, target));

  const clipboard = (operation: "cut" | "copy" | "paste") =>
    void runClipboard({ hasEditor: () => context.editor() !== null, script, status }, operation);

  const insertImage = async () => {
    const file = await (context.choosePicture ?? pickFile)(pictureTypes);
    if (!file) return;
    let picture;
    try {
      picture = await importPicture(file);
    } catch {
      status(`${file.name} could not be read as a picture.`);
      return;
    }
    workspace((current) => (current.view === "script" ? current : { ...current, view: "script" }));
    if (!context.editor()?.insertImage(picture)) {
      status("Put the cursor in the script, then insert the picture.");
    }
  };

  const toggleRevisionMode = () => {
    const r = revisions();
    if (r.mode) {
      updateSettings((current) => compactRevisions(current, { ...r, mode: false }));
      status("Revision Mode is off. Changes are no longer marked.");
      return;
    }
    let pass = openRevisionSet(r);
    let next: Revisions = r;
    if (!pass) {
      pass = newRevisionSet(r);
      next = { ...r, sets: [...revisionSetsOf(r), pass], current: pass.id };
    }
    updateSettings((current) => compactRevisions(current, { ...next, mode: true }));
    if (context.workspace().view === "beatBoard") workspace(showScript);
    status(`Revision Mode is on: new and changed text is marked ${pass.name}`);
  };

  return {
    onHome: () => store.set({ screen: "home" }),
    onNew: () => void flows.newScreenplay(),
    onOpen: () => void flows.openWithDialog(),
    onImport: () => void flows.openWithDialog(),
    onSave: () => void flows.save(),
    onSaveAs: () => void flows.saveAs(),
    onSaveCopy: () => void flows.saveCopy(),
    onRevert: () => flows.requestRevert(),
    onRecover: openDialog("recover"),
    onSampleScripts: openDialog("samples"),
    onExport: () => context.exportFlow.openExportDialog(),
    onPrint: context.openPrint,
    onIssueRevision: openDialog("issueRevision"),
    onBreakdownSheets: () => exportBreakdownSheets(store.get(), context.exportFlow, status),
    onSendToScheduling: () => void context.exportFlow.sendToScheduling(),
    onCollaborate: context.startCollaboration ?? notAvailable("Live co-writing"),
    onUndo: () => context.undoRedo("undo"),
    onRedo: () => context.undoRedo("redo"),
    onTheme: context.setTheme,
    onChangeCase: (kind) => {
      if (!script.changeCase(kind)) status("Select some text to change its case.");
    },
    onSetType: (type) => void script.setType(type),
    onToggleStyle: (style) => void script.toggleStyle(style),
    onSetColor: (kind, color) => void script.setColor(kind, color),
    onCut: () => clipboard("cut"),
    onCopy: () => clipboard("copy"),
    onPaste: () => clipboard("paste"),
    onSelectAll: () => {
      const board = context.workspace().view === "beatBoard" ? context.beatBoard?.() : null;
      if (board) board.selectAll();
      else void script.selectAll();
    },
    onInsertElement: (type) => void script.insertElement(type),
    onTogglePageBreak: () => void script.togglePageBreak(context.format().pageBreak),
    onToggleDualDialogue: () => {
      if (!script.toggleDualDialogue()) {
        status("Put the cursor in a speech next to another speech to print them side by side.");
      }
    },
    onInsertImage: () => void insertImage(),
    onAddNote: () => {
      workspace((current) =>
        current.view === "script" ? current : { ...current, view: "script" },
      );
      const id = context.editor()?.addNote() ?? null;
      if (id) workspace((current) => ({ ...current, notesOpen: true, noteFocusId: id }));
      else {
        status(
          "Select some script text (or put the cursor on a line with text), then add a TovikNote.",
        );
      }
      script.focus();
    },
    onPageSize: (size) => updateSettings((current) => ({ ...current, page_size: size })),
    onElementSettings: openDialog("elementSettings"),
    onPageNumbers: openDialog("pageNumbers"),
    onHeaderFooter: openDialog("headerFooter"),
    onMargins: openDialog("margins"),
    onWatermark: openDialog("watermark"),
    onTargetLength: openDialog("targetLength"),
    onSceneNumbers: openDialog("sceneNumbers"),
    onEditSceneNumber: openDialog("sceneNumber"),
    onOmitScene: () => {
      const index = script.currentSceneIndex();
      if (index < 0) return status("Put the cursor in the scene to omit.");
      const r = revisions();
      const pass = r.mode ? openRevisionSet(r)?.id : undefined;
      const omitted = script.isSceneOmitted(index);
      if (context.editor()?.toggleOmitScene(index, pass)) {
        status(
          omitted
            ? "Scene restored."
            : "Scene omitted: it reads OMITTED and keeps its number and index card. Omit Scene again restores it.",
        );
      }
      script.focus();
    },
    onToggleRevisionMode: toggleRevisionMode,
    onRevisionColors: openDialog("revisionColors"),
    onMarkRevised: () => {
      const pass = openRevisionSet(revisions());
      if (!pass) {
        status(
          "Choose or add a pass to write in first (Production → Revision Colors). Issued passes are locked.",
        );
        return;
      }
      if (script.markRevised(pass.id, issuedIds())) status(`Marked as ${pass.name}`);
    },
    onClearRevisions: () => {
      status(
        script.clearRevisions({ kind: "selection", kept: issuedIds() })
          ? "Cleared the revision marks there."
          : "Nothing to clear there. Marks of issued passes stay (Revision Colors → Advanced removes those).",
      );
    },
    onShowRevisions: (shown, pass) =>
      updateSettings((current) => {
        const { shown_pass: _old, ...rest } = current.revisions ?? {};
        return compactRevisions(
          current,
          pass === undefined ? { ...rest, shown } : { ...rest, shown, shown_pass: pass },
        );
      }),
    onLockPages: () => {
      if (!script.lockPages()) return;
      updateSettings((current) => ({ ...current, pages_locked_on: isoDate() }));
      status(
        "Pages are locked: added text goes onto A pages (24A); pages whose text is gone print as 24-25.",
      );
      if (!isPageLockGuideHidden()) store.set({ openDialog: "pageLockGuide" });
    },
    onUnlockPages: () => {
      if (!script.unlockPages()) return;
      updateSettings(({ pages_locked_on: _old, ...current }) => current);
      status("Pages are unlocked and number 1, 2, 3 … again.");
    },
    onRevisionHistory: openDialog("revisionHistory"),
    onSpellLanguage: (id) => updateSettings((current) => ({ ...current, language: id })),
    onToggleSpellcheck: () =>
      workspace((current) => ({ ...current, spellcheck: !current.spellcheck })),
    onShowSettings: openDialog(preferencesDialog()),
    onMoreLanguages: openDialog(preferencesDialog("languages")),
    onCharacters: openDialog("characters"),
    onCastList: openDialog("castList"),
    onNamesDatabase: openDialog(helpDialogs.names),
    onShowStatistics: openDialog(helpDialogs.statistics),
    onReport: (kind) => store.set({ openDialog: `report:${kind}` }),
    onShowShortcuts: openDialog(helpDialogs.shortcuts),
    onUserGuide: openDialog(helpDialogs.guide),
    onShowAbout: openDialog(helpDialogs.about),
    onShowScript: () => workspace(showScript),
    onToggleTitlePage: view("titlePage"),
    onToggleBeatBoard: view("beatBoard"),
    onToggleIndexCards: view("indexCards"),
    onTogglePageView: view("pageView"),
    onTogglePageOverview: view("pageOverview"),
    onToggleSpeedView: () => workspace(toggleSpeedView),
    onSplit: (direction) => workspace((current) => toggleSplit(current, direction)),
    onToggleOutline: () =>
      workspace((current) => ({ ...current, scenesPanel: !current.scenesPanel })),
    onToggleNotes: () =>
      workspace((current) =>
        current.notesOpen && current.view === "script"
          ? { ...current, notesOpen: false }
          : { ...current, notesOpen: true, view: "script" },
      ),
    onToggleNavigator: () =>
      workspace((current) =>
        navigatorShown(current)
          ? { ...current, navigatorOpen: false }
          : {
              ...current,
              navigatorOpen: true,
              notesOpen: false,
              taggerOpen: false,
              view: "script",
            },
      ),
    onToggleOutlineBar: () =>
      workspace((current) => ({ ...current, outlineBar: !current.outlineBar })),
    onToggleOutlineFlags: () =>
      workspace((current) => ({ ...current, outlineFlags: !current.outlineFlags })),
    onToggleTagger: () => workspace(toggleTagger),
    onZoom: (zoom) => workspace((current) => setCurrentZoom(current, zoom)),
    onFind: () => context.openFind(false),
    onReplace: () => context.openFind(true),
    onGoToPage: () => {
      workspace(goToPageView);
      store.set({ openDialog: "goToPage" });
    },
    onJumpToScene: (id) => {
      if (context.workspace().view === "script") context.revealElement(id);
      else workspace((current) => revealInScript(current, id));
    },
    onThesaurus: openDialog(thesaurusDialog),
    onAddOutlineItem: (level) => void script.addOutlineItem(level),
  };
}
