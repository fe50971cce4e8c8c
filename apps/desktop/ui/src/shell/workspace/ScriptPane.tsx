// The script view in the frame: the script workspace with the editor, wired to the ribbon, the
// find bar, the planning panels, the Tagger, the thesaurus, the second pane and the live session.

import type { ReactNode } from "react";
import type { ScriptContent } from "../../model/scriptContent";
import { editorCapitals, useAppSettings } from "../../app/appSettings";
import { secondPaneSlot } from "../../setup";
import type { FrameContext } from "../app/frameContext";
import { ScriptWorkspace, type ScriptWorkspaceProps } from "./ScriptWorkspace";

/** Props of `ScriptPane`. */
export interface ScriptPaneProps {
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
  if (!state.documentLoaded) return null;
  const { planning, tagger, scenes } = features;
  return (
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
        document: state.document,
        editorKey,
        editorRef,
      })}
      formatsFromSession={frame.collab.appSession.formatsFromSession}
    />
  );
}
