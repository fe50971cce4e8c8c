// The feature hosts that report to the script editor and the panels around it: planning (the
// Navigator, outline, notes and characters), the Tagger, the scenes panel, spelling in the
// dialogs' fields and the thesaurus.

import type { RefObject } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { AppState, AppStore } from "../../app/appState";
import type { ExportFlow } from "../../app/exportFlow";
import type { AppUndo } from "../../app/undo/useAppUndo";
import type { WorkspaceState } from "../../app/workspaceState";
import { useScenesPanel, useScriptPlanning, useTagger } from "../../planning";
import { useEditorThesaurus } from "../../services";
import { useFieldSpelling } from "../../settings";
import type { UpdateWorkspace } from "../workspace/useWorkspace";

/** What the feature hosts work on. */
export interface FeatureHostsOptions {
  store: AppStore;
  state: AppState;
  editorKey: string;
  editorRef: RefObject<ScriptEditorHandle | null>;
  workspace: WorkspaceState;
  update: UpdateWorkspace;
  appUndo: AppUndo;
  exportFlow: ExportFlow;
  revealElement: (id: string) => void;
}

/** The feature hosts around the script. */
export function useFeatureHosts(options: FeatureHostsOptions) {
  const { store, state, editorKey, editorRef, workspace, update, revealElement } = options;
  const { document } = state;
  const planning = useScriptPlanning({
    store,
    document,
    editorRef,
    workspace,
    updateWorkspace: update,
    history: options.appUndo.history,
    onTargetLength: () => store.set({ openDialog: "targetLength" }),
    revealElement,
  });
  const tagger = useTagger({
    store,
    document,
    editorKey,
    editorRef,
    workspace,
    updateWorkspace: update,
    exportFlow: options.exportFlow,
  });
  const scenes = useScenesPanel({
    store,
    document,
    editorRef,
    workspace,
    updateWorkspace: update,
    revealElement,
  });
  const fieldSpelling = useFieldSpelling(workspace.spellcheck, document);
  const thesaurus = useEditorThesaurus(store);
  return { planning, tagger, scenes, fieldSpelling, thesaurus };
}

/** What `useFeatureHosts` answers. */
export type FeatureHosts = ReturnType<typeof useFeatureHosts>;
