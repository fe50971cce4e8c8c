// The script view in the frame: the script workspace with the editor, wired to the ribbon, the
// find bar, the planning panels, the Tagger, the thesaurus, the second pane and the live session.

import { useMemo, type ReactNode } from "react";
import { pageSettingsOf, type EditorSettings } from "../../editor/editorSettings";
import type { DocumentSettings } from "../../model/settings";
import type { ScriptContent } from "../../model/scriptContent";
import { editorCapitals, useAppSettings } from "../../app/appSettings";
import { secondPaneSlot } from "../../setup";
import type { WorkspaceState } from "../../app/workspaceState";
import type { FrameContext } from "../app/frameContext";
import { ScriptWorkspace, type ScriptWorkspaceProps } from "./ScriptWorkspace";

/** Props of `ScriptPane`. */
interface ScriptPaneProps {
  frame: FrameContext;
  ribbon: Pick<ScriptWorkspaceProps, "onActiveTypeChange" | "onFormatChange">;
  findBar: ReactNode;
  onEditorChange: (content: ScriptContent) => void;
  onPageCount: (editorKey: string, count: number) => void;
  onWheelZoom: (direction: 1 | -1) => void;
}

/** The script workspace once a document is loaded; it stays mounted behind the other views. */
export function ScriptPane({ frame, ribbon, findBar, ...editor }: ScriptPaneProps) {
  const { state, workspace, editorKey, editorRef, features } = frame;
  const [appSettings] = useAppSettings();
  const settings = useEditorSettings(
    state.document.project.settings,
    workspace,
    editorCapitals(appSettings, state.document.project.settings.language),
  );
  if (!state.documentLoaded) return null;
  const { planning, tagger, scenes } = features;
  return (
    <ScriptWorkspace
      document={state.document}
      editorKey={editorKey}
      hidden={state.screen !== "editor" || workspace.view !== "script"}
      zoom={workspace.scriptZoom}
      scenesPanel={workspace.scenesPanel}
      settings={settings}
      thesaurus={features.thesaurus}
      onChange={editor.onEditorChange}
      onActiveTypeChange={ribbon.onActiveTypeChange}
      onFormatChange={ribbon.onFormatChange}
      onPageCount={editor.onPageCount}
      onWheelZoom={editor.onWheelZoom}
      onRevealElement={frame.revealElement}
      editorRef={editorRef}
      editor={() => editorRef.current}
      findBar={findBar}
      outlineBar={planning.outlineBar}
      navigator={tagger.panel ?? planning.navigator}
      sceneList={scenes.scenesPanel}
      onEditSceneNumber={scenes.onEditSceneNumber}
      notes={planning}
      tagging={tagger.editor}
      secondPane={secondPaneSlot({
        workspace,
        updateWorkspace: frame.update,
        source: frame.source,
        editorKey,
        editorRef,
      })}
      formatsFromSession={frame.collab.appSession.formatsFromSession}
    />
  );
}

/**
 * The editor's settings from the document's settings, the workspace and the automatic capitals:
 * a new record only when one of them changes, so that the editor redraws only then.
 */
function useEditorSettings(
  document: DocumentSettings,
  workspace: Pick<WorkspaceState, "speedView" | "outlineFlags" | "spellcheck">,
  capitals: { capitalizeI: boolean; capitalizeSentences: boolean },
): EditorSettings {
  const { speedView: speed, outlineFlags, spellcheck } = workspace;
  const page = useMemo(
    () => pageSettingsOf(document, { speed, outlineFlags }),
    [document, speed, outlineFlags],
  );
  const { capitalizeI, capitalizeSentences } = capitals;
  return useMemo(
    () => ({ page, typing: { spellcheck, capitalizeI, capitalizeSentences } }),
    [page, spellcheck, capitalizeI, capitalizeSentences],
  );
}
