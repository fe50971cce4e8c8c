// The home screen in the frame: the library with its snapshot, the open document to go back to,
// the notice about the desktop host and the ways to a new, sample, recovered or shared script.

import { useCallback } from "react";
import { hostBridge, shownName, type AppState, type AppStore } from "../../app/appState";
import { hostAvailable } from "../../app/host";
import { readStoredJson, storageKeys, writeStoredJson } from "../../app/storage";
import { HomeScreen, documentSummary, type LibraryService } from "../../library";
import { preferencesDialog } from "../../settings";
import type { FrameContext } from "./frameContext";
import { hostStatusText, type HostStatus } from "./hostStatus";
import { useLibrarySnapshot } from "./useLibrarySnapshot";

/** The library's snapshot while the home screen shows, keeping the storage places it reports. */
export function useHomeLibrary(library: LibraryService, store: AppStore, home: boolean) {
  const keepStorage = useCallback(
    (snapshot: { storage: NonNullable<AppState["storageLocations"]> }) =>
      store.set({ storageLocations: snapshot.storage }),
    [store],
  );
  return useLibrarySnapshot(library, home, hostAvailable(), keepStorage);
}

/** Props of `HomeHost`. */
interface HomeHostProps {
  frame: FrameContext;
  status: HostStatus;
  /** The library's snapshot and its refresh, from `useHomeLibrary`. */
  home: ReturnType<typeof useHomeLibrary>;
}

/** The home screen while it is the screen shown. */
export function HomeHost({ frame, status, home }: HomeHostProps) {
  const { state, store, flows, library, libraryFlows, recovery, collab } = frame;
  const [libraryState, refreshLibrary] = home;
  if (state.screen !== "home") return null;
  return (
    <HomeScreen
      snapshot={libraryState.snapshot}
      error={libraryState.error}
      loading={libraryState.loading}
      desktop={hostAvailable()}
      openDocument={
        state.documentLoaded
          ? {
              name: shownName(state),
              path: state.documentPath,
              dirty: state.dirty,
              summary: documentSummary(state.document),
            }
          : null
      }
      notice={state.homeNotice ?? hostStatusText(status)}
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
  );
}
