// The script view: the page with the script editor on it. It stays mounted while other screens
// show, so the editor and its undo history survive them; a load remounts it through its key.

import type { MouseEvent, Ref } from "react";
import { ScriptEditor, type ScriptEditorProps } from "../../editor/ScriptEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../editor/model/document";

/** Props of `ScriptWorkspace`. */
export interface ScriptWorkspaceProps {
  document: BrevaneDocument;
  /** The project id, a hyphen and the editor generation. */
  editorKey: string;
  hidden: boolean;
  zoom: number;
  onChange: NonNullable<ScriptEditorProps["onChange"]>;
  editorRef: Ref<ScriptEditorHandle>;
  /** The handle, read when the page itself is pressed. */
  editor: () => ScriptEditorHandle | null;
}

/** The script workspace. */
export function ScriptWorkspace(props: ScriptWorkspaceProps) {
  const project = props.document.project;
  const { settings } = project;
  const pageClasses = ["screenplay-page", settings.page_size === "a4" && "screenplay-page--a4"]
    .filter(Boolean)
    .join(" ");

  // A press on the page around the text puts the caret at the nearest text.
  const onPageMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.button !== 0 || event.target !== event.currentTarget) return;
    event.preventDefault();
    props.editor()?.placeCaretNear(event.clientX, event.clientY, event.shiftKey);
  };

  return (
    <main className="workspace workspace--no-outline" hidden={props.hidden}>
      <div className="editor-column">
        <div className="script-panes">
          <section className="editor-scroll" aria-label="Screenplay page">
            <div
              className={pageClasses}
              style={props.zoom === 1 ? undefined : { zoom: props.zoom }}
              onMouseDown={onPageMouseDown}
            >
              <ScriptEditor
                key={props.editorKey}
                ref={props.editorRef}
                elements={project.elements}
                notes={project.notes}
                characters={project.characters}
                images={project.images}
                breakdown={project.breakdown}
                outline={project.outline}
                outlineLayers={project.outline_layers}
                pageSize={settings.page_size}
                autoSceneNumbers={settings.auto_scene_numbers === true}
                wholeSentences={settings.whole_sentences !== false}
                elementFormats={settings.element_formats}
                revisions={settings.revisions ?? null}
                onChange={props.onChange}
              />
            </div>
          </section>
        </div>
      </div>
    </main>
  );
}
