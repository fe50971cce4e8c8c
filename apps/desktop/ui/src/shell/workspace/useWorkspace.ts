// The workspace state of the frame (view, zoom, panels) and the moves every view shares: zoom
// steps, showing an element in the editor, and the script view each load shows first.

import { useCallback, useEffect, useState, type RefObject } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import {
  afterLoad,
  currentZoom,
  initialWorkspace,
  nextZoomStep,
  setCurrentZoom,
  type WorkspaceState,
} from "../../app/workspaceState";

/** A change of the workspace state. */
export type UpdateWorkspace = (change: (current: WorkspaceState) => WorkspaceState) => void;

/** The workspace state, its updater, the wheel's zoom step and the editor's reveal. */
export function useWorkspace(
  editorRef: RefObject<ScriptEditorHandle | null>,
  editorGeneration: number,
) {
  const [workspace, setWorkspace] = useState<WorkspaceState>(initialWorkspace);
  const update = useCallback<UpdateWorkspace>((change) => setWorkspace(change), []);

  // Every load shows the script view of the new document.
  useEffect(() => update(afterLoad), [editorGeneration, update]);

  // The editor takes the focus once the script shows again on purpose, at the element asked for.
  useEffect(() => {
    if (!workspace.focusOnArrival || workspace.view !== "script") return;
    const reveal = workspace.revealOnArrival;
    if (reveal === null || !editorRef.current?.selectElement(reveal)) editorRef.current?.focus();
    update((current) => ({ ...current, focusOnArrival: false, revealOnArrival: null }));
  }, [workspace.focusOnArrival, workspace.revealOnArrival, workspace.view, update, editorRef]);

  const zoomStep = useCallback(
    (direction: 1 | -1) =>
      update((current) => setCurrentZoom(current, nextZoomStep(currentZoom(current), direction))),
    [update],
  );
  const revealElement = useCallback(
    (id: string) => {
      const editor = editorRef.current;
      if (editor?.selectElement(id)) editor.focus();
    },
    [editorRef],
  );
  return { workspace, update, zoomStep, revealElement };
}
