// The Go To Page dialog in the frame: the page views jump within themselves, the script view
// moves its editor.

import { useMemo, type RefObject } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { AppState, AppStore } from "../../app/appState";
import type { WorkspaceState } from "../../app/workspaceState";
import type { PageViewsHandle } from "../../setup";
import { GoToPageDialog, goToPageLabels } from "./GoToPageDialog";

/** Props of `GoToPageHost`. */
interface GoToPageHostProps {
  store: AppStore;
  state: AppState;
  workspace: WorkspaceState;
  editorRef: RefObject<ScriptEditorHandle | null>;
  pageViews: RefObject<PageViewsHandle | null>;
}

/** Go To Page while it is the open dialog. */
export function GoToPageHost({ store, state, workspace, editorRef, pageViews }: GoToPageHostProps) {
  const open = state.openDialog === "goToPage";
  const labels = useMemo(
    () => (open ? goToPageLabels(state.document) : []),
    [open, state.document],
  );
  if (!open) return null;
  return (
    <GoToPageDialog
      labels={labels}
      currentPage={editorRef.current?.currentPage() ?? 0}
      onGo={(index) => {
        store.set({ openDialog: null });
        const views = workspace.view === "script" ? null : pageViews.current;
        requestAnimationFrame(() =>
          views ? views.goToPage(index) : editorRef.current?.goToPage(index),
        );
      }}
      onClose={() => store.set({ openDialog: null })}
    />
  );
}
