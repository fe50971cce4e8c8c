// The script view: the scenes panel beside the page with the script editor on it. It stays
// mounted while other screens and views show, so the editor and its undo history survive them;
// a load remounts the editor through its key.

import {
  useEffect,
  useMemo,
  useRef,
  type CSSProperties,
  type MouseEvent,
  type ReactNode,
  type Ref,
} from "react";
import { useLatest } from "../../kit/useLatest";
import { ScriptEditor, type ScriptEditorProps } from "../../editor/ScriptEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { EditorSettings } from "../../editor/editorSettings";
import type { BrevaneDocument } from "../../model/document";
import { scriptContentOf } from "../../model/scriptContent";
import { pageClasses, pageStyle, zoomedPageStyle } from "../../app/pageStyle";
import { useScriptSpelling } from "../../services";
import { useScriptViewState } from "../app/scriptViewState";
import type { SecondPaneSlot } from "../../setup";

/** Props of `ScriptWorkspace`. */
export interface ScriptWorkspaceProps {
  document: BrevaneDocument;
  /** The project id, a hyphen and the editor generation. */
  editorKey: string;
  hidden: boolean;
  zoom: number;
  scenesPanel: boolean;
  /** The editor's page and typing settings, the same record while none of them changes. */
  settings: EditorSettings;
  onChange: NonNullable<ScriptEditorProps["onChange"]>;
  onActiveTypeChange: NonNullable<ScriptEditorProps["onActiveTypeChange"]>;
  onFormatChange: NonNullable<ScriptEditorProps["onFormatChange"]>;
  /** The editor's page count, with the `editorKey` of the editor that counted it. */
  onPageCount: (editorKey: string, count: number) => void;
  /** Ctrl or ⌘ with the wheel over the page: +1 to zoom in, -1 to zoom out. */
  onWheelZoom: (direction: 1 | -1) => void;
  /** Shows the element with this id in the editor. */
  onRevealElement: (id: string) => void;
  editorRef: Ref<ScriptEditorHandle>;
  /** The handle, read when the page itself is pressed. */
  editor: () => ScriptEditorHandle | null;
  /** The find bar, floating over the column while it is open. */
  findBar?: ReactNode;
  /** The outline editor across the top of the script, while it is open. */
  outlineBar?: ReactNode;
  /** The Navigator beside the script, while it is open. */
  navigator?: ReactNode;
  /** The scenes panel on the left, while it is open. */
  sceneList?: ReactNode;
  /** The editor's F2 and number-margin double-click on a scene's number. */
  onEditSceneNumber?: ScriptEditorProps["onEditSceneNumber"];
  /** The editor's note and character reports and highlights. */
  notes?: Pick<ScriptEditorProps, "onOpenNote" | "onActiveNotesChange" | "highlightedCharacters">;
  /** The editor menu's synonyms and the Thesaurus dialog. */
  thesaurus?: Pick<ScriptEditorProps, "synonyms" | "onThesaurus">;
  /** The Tagger's tag display and the quick-tag key. */
  tagging?: Pick<ScriptEditorProps, "tagDisplay" | "onQuickTag">;
  /** The divider and second pane after the first pane, while the view is split. */
  secondPane?: SecondPaneSlot;
  /** The live session's answer whether new element formats came from a collaborator. */
  formatsFromSession?: ScriptEditorProps["formatsFromSession"];
}

/** The script workspace. */
export function ScriptWorkspace(props: ScriptWorkspaceProps) {
  const project = props.document.project;
  const { settings } = project;
  const spellingService = useScriptSpelling(settings.language);
  const classes = useMemo(() => pageClasses(settings), [settings]);
  const style = useMemo(() => pageStyle(settings), [settings]);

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
  useScriptViewState(scroller, props.editorKey, project.id, props.hidden, props.editor);

  const split = props.secondPane;
  const mainClasses = ["workspace", !props.scenesPanel && "workspace--no-outline"]
    .filter(Boolean)
    .join(" ");
  return (
    <main className={mainClasses} hidden={props.hidden}>
      {props.scenesPanel && props.sceneList}
      <div className="editor-column">
        {props.findBar}
        {props.outlineBar}
        <div
          className={split ? `script-panes script-panes--${split.direction}` : "script-panes"}
          style={split ? ({ "--split-ratio": String(split.ratio) } as CSSProperties) : undefined}
        >
          <section ref={scroller} className="editor-scroll" aria-label="Screenplay page">
            <div
              className={props.settings.page.speed ? `${classes} screenplay-page--speed` : classes}
              style={zoomedPageStyle(style, props.zoom)}
              onMouseDown={onPageMouseDown}
            >
              <ScriptEditor
                key={props.editorKey}
                ref={props.editorRef}
                content={scriptContentOf(project)}
                settings={props.settings}
                spellingService={spellingService}
                onChange={props.onChange}
                onActiveTypeChange={props.onActiveTypeChange}
                onFormatChange={props.onFormatChange}
                onPageCount={(count) => props.onPageCount(props.editorKey, count)}
                onOpenNote={props.notes?.onOpenNote}
                onActiveNotesChange={props.notes?.onActiveNotesChange}
                highlightedCharacters={props.notes?.highlightedCharacters}
                tagDisplay={props.tagging?.tagDisplay}
                onQuickTag={props.tagging?.onQuickTag}
                onEditSceneNumber={props.onEditSceneNumber}
                synonyms={props.thesaurus?.synonyms}
                onThesaurus={props.thesaurus?.onThesaurus}
                formatsFromSession={props.formatsFromSession}
              />
            </div>
          </section>
          {split?.element}
        </div>
      </div>
      {props.navigator}
    </main>
  );
}
