import { pageTitle, shownName } from "../../app/appState";
import { currentZoom } from "../../app/workspaceState";
import { useAppUndo } from "../../app/undo/useAppUndo";
import { useAppSession } from "../../collab";
import { useFindBar } from "../../find";
import { FieldSpelling } from "../../settings";
import { usePrintHost } from "../../setup";
import { UpdatePrompt } from "../../update";
import { useAppRibbon } from "../ribbon/useAppRibbon";
import { TitleBar } from "../titlebar/TitleBar";
import { useTheme } from "../useTheme";
import { FrameViews } from "../workspace/FrameViews";
import { ScriptPane } from "../workspace/ScriptPane";
import { StatusBar } from "../workspace/StatusBar";
import { useEditorReports } from "../workspace/useEditorReports";
import { useFrameShortcuts } from "../workspace/useFrameShortcuts";
import { useWorkspace } from "../workspace/useWorkspace";
import { FrameDialogs } from "./dialogHosts";
import type { FrameContext } from "./frameContext";
import { HomeHost, useHomeLibrary } from "./HomeHost";
import { useShownState } from "./shownState";
import { useAppServices } from "./useAppServices";
import { useFeatureHosts } from "./useFeatureHosts";
import { useWindowLifecycle } from "./windowLifecycle";
import "../../styles/frame.css";

/**
 * The application frame: title bar, home screen or editor, dialogs and status bar around the one
 * open screenplay. At start, with a host present, it asks once for the installed dictionaries and
 * records the outcome on <body> (data-host-ready or data-host-error), which the native smoke test
 * awaits.
 */
export function App() {
  // Keeps the theme markers in step with the stored choice and, for "system", the system's.
  const theme = useTheme();
  const services = useAppServices();
  const { store, flows, recovery, exportFlow, editorRef, boardHandle } = services;
  // Typing renders only the views that show the document, once its keystroke has been painted;
  // `state` is the frame's, which typing leaves alone.
  const [state, source, typed] = useShownState(store);
  const { workspace, update, zoomStep, revealElement } = useWorkspace(
    editorRef,
    state.editorGeneration,
  );
  const { status, installedDictionaries, nativeWindow } = useWindowLifecycle(
    services,
    state.documentLoaded,
    pageTitle(state),
  );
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
    },
    state,
    workspace.view,
  );
  const findBar = useFindBar({
    editorRef,
    showScript: () =>
      update((current) => (current.view === "script" ? current : { ...current, view: "script" })),
    onStatus: (statusMessage) => store.set({ statusMessage }),
    shown: state.screen === "editor" && workspace.view === "script",
  });
  const print = usePrintHost(store, collab.appSession.refuseForPrivateGuest);
  useFrameShortcuts({
    store,
    flows,
    exportFlow,
    view: workspace.view,
    update,
    openFind: findBar.open,
    appUndo,
    openPrint: print.openPrint,
  });
  const editorKey = `${state.document.project.id}-${state.editorGeneration}`;
  const { pages, onPageCount, onEditorChange } = useEditorReports(store, typed, editorKey);
  const home = useHomeLibrary(services.library, store, state.screen === "home");
  const features = useFeatureHosts({
    store,
    source,
    editorKey,
    editorRef,
    workspace,
    update,
    appUndo,
    exportFlow,
    revealElement,
  });
  const ribbon = useAppRibbon({
    state,
    source,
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
    openPrint: print.openPrint,
    revealElement,
    beatBoard: () => boardHandle.current,
    startCollaboration: () => void collab.appSession.startCollaboration(),
    collaborating: collab.collaborating,
    hostOnly: collab.hostOnly,
  });
  const frame: FrameContext = {
    ...services,
    state,
    source,
    editorKey,
    workspace,
    update,
    revealElement,
    pages,
    appUndo,
    collab,
    features,
    print,
    theme,
  };
  const project = state.projectRef?.project;
  const shellClass =
    state.screen === "home"
      ? "app-shell app-shell--home"
      : ribbon.banner
        ? "app-shell app-shell--revision"
        : "app-shell";

  return (
    <FieldSpelling enabled={workspace.spellcheck} source={source}>
      <div className={shellClass}>
        <TitleBar
          screen={state.screen}
          shownName={shownName(state)}
          documentPath={state.documentPath}
          projectTitle={typeof project?.title === "string" ? project.title : null}
          dirty={state.dirty}
          saving={state.saving}
          maximized={nativeWindow.maximized}
          nativeAvailable={nativeWindow.handle !== null}
          onHome={() => store.set({ screen: "home" })}
          onSave={() => void flows.save()}
          onUndo={() => appUndo.undoRedo("undo")}
          onRedo={() => appUndo.undoRedo("redo")}
          onMinimize={nativeWindow.minimize}
          onToggleMaximize={nativeWindow.toggleMaximize}
          onClose={nativeWindow.close}
          presence={collab.presence}
        />
        <HomeHost frame={frame} status={status} home={home} />
        {ribbon.element}
        {ribbon.banner}
        <FrameViews {...frame} />
        <ScriptPane
          frame={frame}
          ribbon={ribbon}
          findBar={findBar.element}
          onEditorChange={onEditorChange}
          onPageCount={onPageCount}
          onWheelZoom={zoomStep}
        />
        <FrameDialogs {...frame} />
        <StatusBar
          message={state.statusMessage}
          source={source}
          pageCount={pages}
          zoom={currentZoom(workspace)}
          hidden={state.screen === "home"}
          sessionChip={collab.chip}
        />
        {/* After the status bar in the page's order, so Tab reaches them last. */}
        {collab.host}
        <UpdatePrompt manager={services.updates} />
      </div>
    </FieldSpelling>
  );
}
