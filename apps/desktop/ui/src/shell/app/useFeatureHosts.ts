// The feature hosts that report to the script editor and the panels around it: planning (the
// Navigator, outline, notes and characters), the Tagger, the scenes panel and the thesaurus.
// Their panels take the document from the typed source, so that typing never renders the frame.

import type { RefObject } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { AppStore } from "../../app/appState";
import type { TypedSource } from "../../app/typedState";
import type { ExportFlow } from "../../app/exportFlow";
import type { AppUndo } from "../../app/undo/useAppUndo";
import type { WorkspaceState } from "../../app/workspaceState";
import { useScenesPanel, useScriptPlanning, useTagger } from "../../planning";
import { useEditorThesaurus } from "../../services";
import type { UpdateWorkspace } from "../workspace/useWorkspace";

/** What the feature hosts work on. */
interface FeatureHostsOptions {
  store: AppStore;
  source: TypedSource;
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
  const { store, source, editorKey, editorRef, workspace, update, revealElement } = options;
  const planning = useScriptPlanning({
    store,
    source,
    editorKey,
    editorRef,
    workspace,
    updateWorkspace: update,
    history: options.appUndo.history,
    onTargetLength: () => store.set({ openDialog: "targetLength" }),
    revealElement,
  });
  const tagger = useTagger({
    store,
    source,
    editorKey,
    editorRef,
    workspace,
    updateWorkspace: update,
    exportFlow: options.exportFlow,
  });
  const scenes = useScenesPanel({
    store,
    source,
    editorRef,
    workspace,
    updateWorkspace: update,
    revealElement,
  });
  const thesaurus = useEditorThesaurus(store);
  return { planning, tagger, scenes, thesaurus };
}

/** What `useFeatureHosts` answers. */
export type FeatureHosts = ReturnType<typeof useFeatureHosts>;
