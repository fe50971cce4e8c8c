// The script view: the scenes panel beside the page with the script editor on it. It stays
// mounted while other screens and views show, so the editor and its undo history survive them;
// a load remounts the editor through its key.

import { useEffect, useMemo, useRef, type MouseEvent, type Ref } from "react";
import { useLatest } from "../../kit/useLatest";
import { ScriptEditor, type ScriptEditorProps } from "../../editor/ScriptEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../model/document";
import { scriptContentOf } from "../../model/scriptContent";
import { continuationsOf, marginsOf } from "../../model/pageBands";
import { countScenes } from "./statusCounts";
import { pageClasses, pageStyle, zoomedPageStyle } from "./pageStyle";

/** Props of `ScriptWorkspace`. */
export interface ScriptWorkspaceProps {
  document: BrevaneDocument;
  /** The project id, a hyphen and the editor generation. */
  editorKey: string;
  hidden: boolean;
  zoom: number;
  scenesPanel: boolean;
  speed: boolean;
  /** The application settings' automatic capitals for this screenplay. */
  capitals: { capitalizeI: boolean; capitalizeSentences: boolean };
  onChange: NonNullable<ScriptEditorProps["onChange"]>;
  /** The editor's page count, with the `editorKey` of the editor that counted it. */
  onPageCount: (editorKey: string, count: number) => void;
  /** Ctrl or ⌘ with the wheel over the page: +1 to zoom in, -1 to zoom out. */
  onWheelZoom: (direction: 1 | -1) => void;
  /** Shows the element with this id in the editor. */
  onRevealElement: (id: string) => void;
  editorRef: Ref<ScriptEditorHandle>;
  /** The handle, read when the page itself is pressed. */
  editor: () => ScriptEditorHandle | null;
}

/** The script workspace. */
export function ScriptWorkspace(props: ScriptWorkspaceProps) {
  const project = props.document.project;
  const { settings, elements } = project;
  const classes = useMemo(() => pageClasses(settings), [settings]);
  const style = useMemo(() => pageStyle(settings), [settings]);
  const continuations = useMemo(() => continuationsOf(settings), [settings]);
  const margins = useMemo(() => marginsOf(settings), [settings]);
  const scenes = useMemo(
    () => elements.filter((element) => element.type === "scene_heading"),
    [elements],
  );

  // A press on the page around the text puts the caret at the nearest text.
  const onPageMouseDown = (event: MouseEvent<HTMLDivElement>) => {
    if (event.button !== 0 || event.target !== event.currentTarget) return;
    event.preventDefault();
    props.editor()?.placeCaretNear(event.clientX, event.clientY, event.shiftKey);
  };
  // The wheel listener is not passive, so that Ctrl or ⌘ with the wheel zooms the script
  // instead of the whole web view.
  const scroller = useRef<HTMLElement>(null);
  const onWheelZoom = useLatest(props.onWheelZoom);
  useEffect(() => {
    const element = scroller.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.deltaY === 0) return;
      event.preventDefault();
      onWheelZoom.current(event.deltaY < 0 ? 1 : -1);
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, [onWheelZoom]);

  const mainClasses = ["workspace", !props.scenesPanel && "workspace--no-outline"]
    .filter(Boolean)
    .join(" ");
  return (
    <main className={mainClasses} hidden={props.hidden}>
      {props.scenesPanel && (
        <aside className="outline-panel" aria-label="Scene outline">
          <h2 className="panel-heading">
            Scenes <span className="count-badge">{countScenes(elements)}</span>
          </h2>
          <nav aria-label="Screenplay scenes">
            <ol className="outline-panel__list">
              {scenes.map((scene) => (
                <li key={scene.id}>
                  <button type="button" onClick={() => props.onRevealElement(scene.id)}>
                    {scene.text.trim() || "Untitled scene"}
                  </button>
                </li>
              ))}
            </ol>
          </nav>
        </aside>
      )}
      <div className="editor-column">
        <div className="script-panes">
          <section ref={scroller} className="editor-scroll" aria-label="Screenplay page">
            <div
              className={props.speed ? `${classes} screenplay-page--speed` : classes}
              style={zoomedPageStyle(style, props.zoom)}
              onMouseDown={onPageMouseDown}
            >
              <ScriptEditor
                key={props.editorKey}
                ref={props.editorRef}
                content={scriptContentOf(project)}
                pageSize={settings.page_size}
                autoSceneNumbers={settings.auto_scene_numbers === true}
                continuations={continuations}
                wholeSentences={settings.whole_sentences !== false}
                elementFormats={settings.element_formats}
                margins={margins}
                revisions={settings.revisions ?? null}
                speed={props.speed}
                capitalizeI={props.capitals.capitalizeI}
                capitalizeSentences={props.capitals.capitalizeSentences}
                onChange={props.onChange}
                onPageCount={(count) => props.onPageCount(props.editorKey, count)}
              />
            </div>
          </section>
        </div>
      </div>
    </main>
  );
}
