import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { ScriptEditorProps } from "./editor/ScriptEditor";
import type { ScriptEditorHandle } from "./editor/scriptEditorHandle";
import { caretElement, elementTypeOf } from "./editor/commands/caretElement";
import { withElementFormats } from "./model/elementFormats";
import { ElementsSettingsDialog } from "./setup/elementsSettings/ElementsSettingsDialog";
import {
  PageSetupDialogs,
  pageSetupDialogs,
  type PageSetupDialog,
} from "./setup/pageSetup/PageSetupDialogs";
import { PrintDialog } from "./setup/print/PrintDialog";
import type { ExportChoice } from "./setup/export/exportChoice";
import { createPrintService } from "./setup/print/printService";
import { applyEditorChange, createAppController } from "./shell/app/appController";
import { hostBridge, pageTitle, readFrameSettings, shownName } from "./shell/app/appState";
import { answerCloseRequest, guardUnload } from "./shell/app/closing";
import { reopenAfterRestart, rememberOpenScript } from "./shell/app/crashReopen";
import { useShownState } from "./shell/app/shownState";
import { UpdatePrompt } from "./shell/update/UpdatePrompt";
import { useUpdateManager } from "./shell/update/useUpdates";
import { RevertDialog, SaveChangesDialog } from "./shell/app/ConfirmDialogs";
import { RecoverDialog } from "./shell/app/RecoverDialog";
import { ExportDialogs } from "./shell/app/ExportDialogs";
import { RevisionDialogs } from "./shell/revisions/RevisionDialogs";
import {
  ExportFlow,
  exportSummary,
  loadExportPrefs,
  saveExportPrefs,
} from "./shell/app/exportFlow";
import { hostAvailable, invoke } from "./shell/host";
import { useNativeWindow } from "./shell/titlebar/useNativeWindow";
import { TitleBar } from "./shell/titlebar/TitleBar";
import { HomeScreen } from "./library/HomeScreen";
import { documentSummary } from "./library/libraryPaths";
import { createLibraryService } from "./library/libraryService";
import { listSampleScripts } from "./library/samples/sampleScripts";
import { SamplesDialog } from "./library/SamplesDialog";
import { LibraryFlows } from "./shell/app/libraryFlows";
import { useLibrarySnapshot } from "./shell/app/useLibrarySnapshot";
import { readStoredJson, storageKeys, writeStoredJson } from "./shell/storage";
import { ScriptWorkspace } from "./shell/workspace/ScriptWorkspace";
import { installShortcuts, zoomViewInFront } from "./shell/workspace/shortcuts";
import { useFindBar } from "./shell/find/useFindBar";
import { useScriptPlanning } from "./shell/planning/useScriptPlanning";
import { useScenesPanel } from "./shell/planning/useScenesPanel";
import { useTagger } from "./shell/tagging/useTagger";
import { IndexCardsHost } from "./shell/planning/IndexCardsHost";
import { useAppUndo } from "./shell/undo/useAppUndo";
import { GoToPageDialog, goToPageLabels, goToPageView } from "./shell/workspace/GoToPageDialog";
import { StatusBar } from "./shell/workspace/StatusBar";
import { OtherView } from "./shell/workspace/WorkspaceViews";
import { BeatBoardHost } from "./shell/board/BeatBoardHost";
import type { BeatBoardHandle } from "./beatBoard/BeatBoardCanvas";
import { TitlePageScreen } from "./shell/titlePage/TitlePageScreen";
import { ImportSummaryHost, ImportSummaryStore } from "./shell/titlePage/importSummary";
import { useAppRibbon } from "./shell/ribbon/useAppRibbon";
import { PageViews, type PageViewsHandle } from "./shell/pageViews/PageViews";
import { secondPaneSlot } from "./shell/split/SecondPane";
import { ReportsHost } from "./shell/reports/ReportsHost";
import { HelpHost } from "./shell/help/HelpHost";
import { usePdfPreview } from "./shell/preview/usePdfPreview";
import {
  afterLoad,
  currentZoom,
  initialWorkspace,
  nextZoomStep,
  setCurrentZoom,
  showScript,
  type WorkspaceState,
} from "./shell/workspace/workspaceState";
import { useTheme } from "./shell/useTheme";
import { editorCapitals, useAppSettings } from "./shell/appSettings";
import {
  FieldSpelling,
  PreferencesHost,
  preferencesDialog,
  useFieldSpelling,
} from "./shell/settings/PreferencesHost";
import { useEditorThesaurus } from "./shell/spelling/thesaurusWiring";
import { useAppSession } from "./shell/collab/useAppSession";
import "./styles/frame.css";

/** What the start-up probe of the native host has found so far. */
type HostStatus =
  | { kind: "absent" }
  | { kind: "probing" }
  | { kind: "ready"; dictionaries: string[] }
  | { kind: "failed"; message: string };

/** The status after the Elements Settings dialog stored its formats. */
const elementsSettingsSaved =
  "Elements Settings saved. The script, page breaks and PDF export use them.";

/** Shown in the Recover dialog outside the desktop host. */
const recoverUnavailable = "Recover works in the desktop app, where Brevane keeps its copies.";

/**
 * The application frame: title bar, home screen or editor, dialogs and status bar around the one
 * open screenplay. At start, with a host present, it asks once for the installed dictionaries and
 * records the outcome on <body> (data-host-ready or data-host-error), which the native smoke test
 * awaits.
 */
export function App() {
  // Keeps the theme markers in step with the stored choice and, for "system", the system's.
  const theme = useTheme();
  const editorRef = useRef<ScriptEditorHandle>(null);
  const boardHandle = useRef<BeatBoardHandle>(null);
  const pageViews = useRef<PageViewsHandle>(null);
  const [app] = useState(() =>
    createAppController(hostBridge, readFrameSettings, () =>
      requestAnimationFrame(() => editorRef.current?.view()?.focus()),
    ),
  );
  const { store, flows, recovery } = app;
  const updates = useUpdateManager(flows);
  const [library] = useState(() => createLibraryService(hostBridge.invoke));
  const [libraryFlows] = useState(() => new LibraryFlows(store, flows, library, readFrameSettings));
  const [exportFlow] = useState(() => new ExportFlow(store, hostBridge));
  const [importSummaries] = useState(() => {
    const summaries = new ImportSummaryStore();
    flows.prepareImport = summaries.prepare;
    return summaries;
  });
  const pdfPreview = usePdfPreview(store, exportFlow, hostBridge);
  const [samples] = useState(listSampleScripts);
  const [printService] = useState(() => createPrintService(hostBridge.invoke));
  const [printChoice, setPrintChoice] = useState<ExportChoice>(loadExportPrefs);
  const [appSettings] = useAppSettings();
  // Typing shows in the frame around the editor once its keystroke has been painted.
  const [state, typed] = useShownState(store);
  const [workspace, setWorkspace] = useState<WorkspaceState>(initialWorkspace);
  const update = useCallback(
    (change: (current: WorkspaceState) => WorkspaceState) => setWorkspace(change),
    [],
  );
  const [status, setStatus] = useState<HostStatus>(() =>
    hostAvailable() ? { kind: "probing" } : { kind: "absent" },
  );
  const report = useCallback((statusMessage: string) => store.set({ statusMessage }), [store]);
  const nativeWindow = useNativeWindow(report);
  const appUndo = useAppUndo(
    { store, editor: () => editorRef.current },
    state.editorGeneration,
    workspace.view,
  );
  const collab = useAppSession(
    {
      store,
      flows,
      editor: () => editorRef.current,
      clearBoardHistory: () => appUndo.history.clear(),
      recovery,
      exportFlow,
    },
    state,
    workspace.view,
  );
  const findBar = useFindBar({
    editorRef,
    showScript: () =>
      update((current) => (current.view === "script" ? current : { ...current, view: "script" })),
    onStatus: report,
    shown: state.screen === "editor" && workspace.view === "script",
  });
  // The window's keys act by the view current when they are pressed.
  const viewNow = useRef(workspace.view);
  viewNow.current = workspace.view;
  const { handle } = nativeWindow;

  useEffect(() => {
    if (!hostAvailable()) return;
    invoke("installed_dictionaries").then(
      (reply) => {
        document.body.dataset.hostReady = JSON.stringify(reply);
        setStatus({ kind: "ready", dictionaries: reply });
      },
      (message: string) => {
        document.body.dataset.hostError = message;
        setStatus({ kind: "failed", message });
      },
    );
  }, []);

  // The recovery offer goes with the shell's full bridge (the one that also has the window).
  // After a restart of the page the script comes back first, so its copy is not offered.
  useEffect(() => {
    if (handle) {
      void reopenAfterRestart(store, hostBridge, flows, recovery).finally(() =>
        recovery.loadOffer(),
      );
    }
  }, [handle, store, flows, recovery]);
  // Once for the frame's store, which lives as long as the page.
  useState(() => rememberOpenScript(store));

  useEffect(() => () => app.dispose(), [app]);
  // Set once a close request was let through, so the page does not hold the window it let go.
  const closeAccepted = useRef(false);
  useEffect(() => guardUnload(() => store.get().dirty && !closeAccepted.current), [store]);

  // Before a document is loaded there is nothing a close could lose, so the window closes
  // as the shell decides; afterwards every close request goes through the leave question.
  const { documentLoaded } = state;
  useEffect(() => {
    if (!handle || !documentLoaded) return;
    let live = true;
    let stop: (() => void) | null = null;
    handle
      .onCloseRequested((request) => answerCloseRequest(flows, request, updates))
      .then(
        (unlisten) => (live ? (stop = unlisten) : unlisten()),
        () => {},
      );
    return () => {
      live = false;
      stop?.();
    };
  }, [handle, documentLoaded, flows, updates]);

  const { refuseForPrivateGuest } = collab.appSession;
  const openPrint = useCallback(() => {
    if (refuseForPrivateGuest()) return;
    setPrintChoice(loadExportPrefs());
    store.set({ openDialog: "print" });
  }, [refuseForPrivateGuest, store]);
  const zoomBy = useCallback(
    (action: "zoomIn" | "zoomOut" | "zoomReset") =>
      update((current) =>
        setCurrentZoom(
          current,
          action === "zoomReset"
            ? 1
            : nextZoomStep(currentZoom(current), action === "zoomIn" ? 1 : -1),
        ),
      ),
    [update],
  );

  useEffect(
    () =>
      installShortcuts(
        () => {
          const now = store.get();
          return {
            screen: now.screen,
            view: viewNow.current,
            dialogOpen: now.openDialog !== null || now.pendingLeave !== null,
          };
        },
        (action) => {
          if (action === "save") void flows.save();
          else if (action === "saveAs") void flows.saveAs();
          else if (action === "open") void flows.openWithDialog();
          else if (action === "new") void flows.newScreenplay();
          else if (action === "export") exportFlow.openExportDialog();
          else if (action === "print") openPrint();
          else if (action === "zoomIn" || action === "zoomOut" || action === "zoomReset") {
            if (!zoomViewInFront(viewNow.current, action)) zoomBy(action);
          } else if (action === "goToPage") {
            update(goToPageView);
            store.set({ openDialog: "goToPage" });
          } else if (action === "find" || action === "replace") {
            findBar.open(action === "replace");
          } else appUndo.undoRedo(action);
        },
      ),
    [flows, store, update, findBar.open, appUndo, exportFlow, openPrint, zoomBy],
  );

  // Every load shows the script view of the new document.
  const { editorGeneration } = state;
  useEffect(() => update(afterLoad), [editorGeneration, update]);

  // The editor takes the focus once the script shows again on purpose, at the element asked for.
  useEffect(() => {
    if (!workspace.focusOnArrival || workspace.view !== "script") return;
    const reveal = workspace.revealOnArrival;
    if (reveal === null || !editorRef.current?.selectElement(reveal)) editorRef.current?.focus();
    update((current) => ({ ...current, focusOnArrival: false, revealOnArrival: null }));
  }, [workspace.focusOnArrival, workspace.revealOnArrival, workspace.view, update]);

  // The page count the editor of the loaded document drew; none is shown before it reports.
  const [pages, setPages] = useState<{ editorKey: string; count: number } | null>(null);
  const onPageCount = useCallback(
    (editorKey: string, count: number) => setPages({ editorKey, count }),
    [],
  );
  const editorKey = `${state.document.project.id}-${state.editorGeneration}`;
  const goToPageOpen = state.openDialog === "goToPage";
  const pageLabels = useMemo(
    () => (goToPageOpen ? goToPageLabels(state.document) : []),
    [goToPageOpen, state.document],
  );
  const zoomStep = useCallback(
    (direction: 1 | -1) =>
      update((current) => setCurrentZoom(current, nextZoomStep(currentZoom(current), direction))),
    [update],
  );
  const revealElement = useCallback((id: string) => {
    const editor = editorRef.current;
    if (editor?.selectElement(id)) editor.focus();
  }, []);

  const title = pageTitle(state);
  useEffect(() => {
    document.title = title;
  }, [title]);

  // The Elements Settings dialog opens on the type of the element at the caret.
  const caretType = () => {
    const view = editorRef.current?.view();
    const element = view ? caretElement(view.state) : null;
    return element ? elementTypeOf(element.node) : undefined;
  };

  const keepStorage = useCallback(
    (snapshot: { storage: NonNullable<typeof state.storageLocations> }) =>
      store.set({ storageLocations: snapshot.storage }),
    [store],
  );
  const [libraryState, refreshLibrary] = useLibrarySnapshot(
    library,
    state.screen === "home",
    hostAvailable(),
    keepStorage,
  );
  const name = shownName(state);
  const project = state.projectRef?.project;
  const onEditorChange = useCallback<NonNullable<ScriptEditorProps["onChange"]>>(
    (content) =>
      typed(() => store.updateDocument((current) => applyEditorChange(current, content))),
    [store, typed],
  );
  const installedDictionaries = useMemo(
    () => (status.kind === "ready" ? status.dictionaries : []),
    [status],
  );
  useEffect(
    () => importSummaries.setInstalledDictionaries(installedDictionaries),
    [importSummaries, installedDictionaries],
  );
  const planning = useScriptPlanning({
    store,
    document: state.document,
    editorRef,
    workspace,
    updateWorkspace: update,
    history: appUndo.history,
    onTargetLength: () => store.set({ openDialog: "targetLength" }),
    revealElement,
  });
  const tagger = useTagger({
    store,
    document: state.document,
    editorKey,
    editorRef,
    workspace,
    updateWorkspace: update,
    exportFlow,
  });
  const scenes = useScenesPanel({
    store,
    document: state.document,
    editorRef,
    workspace,
    updateWorkspace: update,
    revealElement,
  });
  const fieldSpelling = useFieldSpelling(workspace.spellcheck, state.document);
  const thesaurus = useEditorThesaurus(store);
  const ribbon = useAppRibbon({
    state,
    workspace,
    theme: theme.preference,
    installedDictionaries,
    store,
    flows,
    exportFlow,
    editor: () => editorRef.current,
    updateWorkspace: update,
    setTheme: theme.setPreference,
    undoRedo: (direction) => appUndo.undoRedo(direction),
    openFind: (replace) => findBar.open(replace),
    openPrint,
    revealElement,
    beatBoard: () => boardHandle.current,
    startCollaboration: () => void collab.appSession.startCollaboration(),
    collaborating: collab.collaborating,
    hostOnly: collab.hostOnly,
  });

  const frame = (
    <div
      className={
        state.screen === "home"
          ? "app-shell app-shell--home"
          : ribbon.banner
            ? "app-shell app-shell--revision"
            : "app-shell"
      }
    >
      <TitleBar
        screen={state.screen}
        shownName={name}
        documentPath={state.documentPath}
        projectTitle={typeof project?.title === "string" ? project.title : null}
        dirty={state.dirty}
        saving={state.saving}
        maximized={nativeWindow.maximized}
        nativeAvailable={handle !== null}
        onHome={() => store.set({ screen: "home" })}
        onSave={() => void flows.save()}
        onUndo={() => appUndo.undoRedo("undo")}
        onRedo={() => appUndo.undoRedo("redo")}
        onMinimize={nativeWindow.minimize}
        onToggleMaximize={nativeWindow.toggleMaximize}
        onClose={nativeWindow.close}
        presence={collab.presence}
      />
      {state.screen === "home" && (
        <HomeScreen
          snapshot={libraryState.snapshot}
          error={libraryState.error}
          loading={libraryState.loading}
          desktop={hostAvailable()}
          openDocument={
            state.documentLoaded
              ? {
                  name,
                  path: state.documentPath,
                  dirty: state.dirty,
                  summary: documentSummary(state.document),
                }
              : null
          }
          notice={state.homeNotice ?? statusText(status)}
          onDismissNotice={() => store.set({ homeNotice: null })}
          library={library}
          showOpenDialog={hostBridge.showOpenDialog}
          readPrefs={() => readStoredJson(storageKeys.homePrefs)}
          writePrefs={(prefs) => writeStoredJson(storageKeys.homePrefs, prefs)}
          onBackToDocument={() => store.set({ screen: "editor" })}
          onCreateProject={(title) => libraryFlows.createProject(title)}
          onNewScreenplay={(folder, projectTitle) =>
            void libraryFlows.newScreenplay(folder, projectTitle)
          }
          onSamples={() => store.set({ openDialog: "samples" })}
          onOpenExisting={() => void flows.openWithDialog()}
          onOpenFile={(path) => void flows.openPath(path).finally(refreshLibrary)}
          onRefresh={refreshLibrary}
          onShowPreferences={() => store.set({ openDialog: preferencesDialog() })}
          onJoinSession={() => void collab.appSession.startCollaboration()}
          onPathMoved={(oldPath, newPath) => void libraryFlows.pathMoved(oldPath, newPath)}
          recoverable={state.recoverable.length}
          onRecover={() => {
            recovery.markSeen();
            store.set({ openDialog: "recover" });
          }}
          onDismissRecover={() => recovery.markSeen()}
        />
      )}
      {ribbon.element}
      {ribbon.banner}
      {state.documentLoaded &&
        state.screen === "editor" &&
        (workspace.view === "pageView" || workspace.view === "pageOverview" ? (
          <PageViews
            ref={pageViews}
            key={editorKey}
            view={workspace.view}
            document={state.document}
            editor={editorRef.current}
            zoom={currentZoom(workspace)}
            onZoom={(zoom) => update((current) => setCurrentZoom(current, zoom))}
            onBack={() => update(showScript)}
          />
        ) : workspace.view === "titlePage" ? (
          <TitlePageScreen
            store={store}
            document={state.document}
            zoom={workspace.scriptZoom}
            onBack={() => update(showScript)}
          />
        ) : workspace.view === "beatBoard" ? (
          <BeatBoardHost
            store={store}
            document={state.document}
            workspace={workspace}
            updateWorkspace={update}
            appUndo={appUndo}
            editorRef={editorRef}
            revealElement={revealElement}
            handle={boardHandle}
            remoteSelections={collab.boardMarks}
            onSelectionChange={collab.onFocus}
          />
        ) : workspace.view === "indexCards" ? (
          <IndexCardsHost
            store={store}
            document={state.document}
            updateWorkspace={update}
            appUndo={appUndo}
            editorRef={editorRef}
            revealElement={revealElement}
            onSelectionChange={collab.onFocus}
            others={collab.cardMarks}
          />
        ) : (
          <OtherView view={workspace.view} onBack={() => update(showScript)} />
        ))}
      {state.documentLoaded && (
        <ScriptWorkspace
          document={state.document}
          editorKey={editorKey}
          hidden={state.screen !== "editor" || workspace.view !== "script"}
          zoom={workspace.scriptZoom}
          scenesPanel={workspace.scenesPanel}
          speed={workspace.speedView}
          spellcheck={workspace.spellcheck}
          outlineFlags={workspace.outlineFlags}
          capitals={editorCapitals(appSettings, state.document.project.settings.language)}
          thesaurus={thesaurus}
          onChange={onEditorChange}
          onActiveTypeChange={ribbon.onActiveTypeChange}
          onFormatChange={ribbon.onFormatChange}
          onPageCount={onPageCount}
          onWheelZoom={zoomStep}
          onRevealElement={revealElement}
          editorRef={editorRef}
          editor={() => editorRef.current}
          findBar={findBar.element}
          outlineBar={planning.outlineBar}
          navigator={tagger.panel ?? planning.navigator}
          sceneList={scenes.scenesPanel}
          onEditSceneNumber={scenes.onEditSceneNumber}
          notes={planning}
          tagging={tagger.editor}
          secondPane={secondPaneSlot({
            workspace,
            updateWorkspace: update,
            document: state.document,
            editorKey,
            editorRef,
          })}
          formatsFromSession={collab.appSession.formatsFromSession}
        />
      )}
      {state.openDialog === "revert" && state.documentPath && (
        <RevertDialog
          name={name}
          onRevert={() => void flows.revertToSaved()}
          onCancel={() => store.set({ openDialog: null })}
        />
      )}
      {state.openDialog === "elementSettings" && (
        <ElementsSettingsDialog
          pageSize={state.document.project.settings.page_size}
          formats={state.document.project.settings.element_formats}
          initialType={caretType()}
          onApply={(formats) => {
            store.updateDocument((current) => ({
              ...current,
              project: {
                ...current.project,
                settings: withElementFormats(current.project.settings, formats),
              },
            }));
            store.set({ statusMessage: elementsSettingsSaved, openDialog: null });
          }}
          onClose={() => store.set({ openDialog: null })}
        />
      )}
      {state.openDialog === "print" && (
        <PrintDialog
          initial={printChoice}
          title={name}
          summary={exportSummary(state, pages?.editorKey === editorKey ? pages.count : 0)}
          desktop={hostAvailable()}
          prepare={(choice) =>
            printService.prepare(store.get().document, exportFlow.pdfOptionsFor(choice))
          }
          service={printService}
          readPrefs={() => readStoredJson(storageKeys.printPrefs)}
          writePrefs={(prefs) => writeStoredJson(storageKeys.printPrefs, prefs)}
          onEditWatermark={(choice) => {
            setPrintChoice(choice);
            store.set({ openDialog: "printWatermark" });
          }}
          onExportPdf={(choice) => {
            store.set({ openDialog: null });
            void exportFlow.exportWithDialog({ ...choice, format: "pdf" });
          }}
          onPrinted={(choice, message) => {
            saveExportPrefs(choice);
            setPrintChoice(choice);
            store.set({ statusMessage: message, openDialog: null });
          }}
          onClose={() => store.set({ openDialog: null })}
        />
      )}
      {(pageSetupDialogs.includes(state.openDialog as PageSetupDialog) ||
        state.openDialog === "printWatermark") && (
        <PageSetupDialogs
          which={
            state.openDialog === "printWatermark"
              ? "watermark"
              : (state.openDialog as PageSetupDialog)
          }
          document={state.document}
          pageCount={pages?.editorKey === editorKey ? pages.count : null}
          onOpen={(dialog) => store.set({ openDialog: dialog })}
          onApply={(settings, message) => {
            const fromPrint = state.openDialog === "printWatermark";
            store.updateDocument((current) => ({
              ...current,
              project: { ...current.project, settings },
            }));
            if (fromPrint && settings.watermark) {
              setPrintChoice((choice) => ({ ...choice, watermark: true }));
            }
            store.set({ statusMessage: message, openDialog: fromPrint ? "print" : null });
          }}
          onClose={() =>
            store.set({ openDialog: state.openDialog === "printWatermark" ? "print" : null })
          }
        />
      )}
      {goToPageOpen && (
        <GoToPageDialog
          labels={pageLabels}
          currentPage={editorRef.current?.currentPage() ?? 0}
          onGo={(index) => {
            store.set({ openDialog: null });
            // The page views jump within themselves; the script view moves its editor.
            const views = workspace.view === "script" ? null : pageViews.current;
            requestAnimationFrame(() =>
              views ? views.goToPage(index) : editorRef.current?.goToPage(index),
            );
          }}
          onClose={() => store.set({ openDialog: null })}
        />
      )}
      {state.openDialog === "samples" && (
        <SamplesDialog
          samples={samples}
          onOpen={(entry) => {
            store.set({ openDialog: null });
            void libraryFlows.openSample(entry);
          }}
          onClose={() => store.set({ openDialog: null })}
        />
      )}
      {state.openDialog === "recover" && (
        <RecoverDialog
          list={() => recovery.list()}
          remove={(key) => invoke("recovery_delete", { key })}
          unavailable={hostAvailable() ? null : recoverUnavailable}
          onOpen={(entry) => {
            store.set({ openDialog: null });
            void flows.openRecovered(entry);
          }}
          onClose={() => store.set({ openDialog: null })}
        />
      )}
      {state.pendingLeave && (
        <SaveChangesDialog
          fileName={name}
          action={state.pendingLeave.action}
          onSave={() => void flows.answerLeaveWithSave()}
          onDiscard={() => flows.answerLeaveWithDiscard()}
          onCancel={() => flows.answerLeaveWithCancel()}
        />
      )}
      {planning.charactersDialog}
      {scenes.sceneNumbers}
      {tagger.dialog}
      <ImportSummaryHost
        summaries={importSummaries}
        store={store}
        onShowTitlePage={() => update((current) => ({ ...current, view: "titlePage" }))}
      />
      <RevisionDialogs
        store={store}
        state={state}
        bridge={hostBridge}
        editor={() => editorRef.current}
        revealElement={revealElement}
      />
      <ReportsHost
        store={store}
        state={state}
        exportFlow={exportFlow}
        revealElement={revealElement}
        updateWorkspace={update}
      />
      <HelpHost
        store={store}
        state={state}
        editor={() => editorRef.current}
        updateWorkspace={update}
        theme={theme.resolved}
      />
      <PreferencesHost
        store={store}
        state={state}
        editor={() => editorRef.current}
        library={library}
        changeSettings={appUndo.changeSettings}
        checkForUpdates={() => updates.checkNow()}
      />
      <ExportDialogs
        flow={exportFlow}
        state={state}
        pages={pages?.editorKey === editorKey ? pages.count : null}
        onClose={() => store.set({ openDialog: null })}
        preview={pdfPreview}
      />
      <StatusBar
        message={state.statusMessage}
        document={state.document}
        pageCount={pages?.editorKey === editorKey ? pages.count : null}
        zoom={workspace.scriptZoom}
        hidden={state.screen === "home"}
        sessionChip={collab.chip}
      />
      {collab.host}
      <UpdatePrompt manager={updates} />
    </div>
  );
  return <FieldSpelling value={fieldSpelling}>{frame}</FieldSpelling>;
}

/** The home screen's line about the desktop host: nothing once it answers or while it starts. */
function statusText(status: HostStatus): string | null {
  switch (status.kind) {
    case "absent":
      return "Running in the browser: the desktop host is not available.";
    case "probing":
    case "ready":
      return null;
    case "failed":
      return `Desktop host error: ${status.message}`;
  }
}
