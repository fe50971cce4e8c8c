// The split script view's second pane beside or below the first: the divider, a bar choosing
// what the pane shows, and either a live mirror of the script (with or without page breaks) or
// the page overview. Edits in the mirror are edits of the one script, so undo covers both panes.

import { useEffect, useMemo, useState, type ReactNode, type RefObject } from "react";
import type { ScriptEditorHandle } from "../../../editor/scriptEditorHandle";
import { PageMirror } from "../../../editor/pageView/PageMirror";
import { selectDocument, useTypedState, type TypedSource } from "../../../app/typedState";
import { pageSettingsOf } from "../../../editor/editorSettings";
import { paginationOptions } from "../../../model/pageBands";
import { paginateScript } from "../../../pagination/paginate";
import { PagedScript } from "../PagedScript";
import { SplitDivider } from "../SplitDivider";
import { pageClasses, pageStyle, zoomedPageStyle } from "../../../app/pageStyle";
import type { ScriptSplit, WorkspaceState } from "../../../app/workspaceState";
import { secondPaneChoices } from "./splitView";
import "../../../styles/splitView.css";

/** Props of `SecondPane`. */
interface SecondPaneProps {
  split: ScriptSplit;
  /** The document as typing delivers it: the pane follows the typing itself. */
  source: TypedSource;
  /** The main editor's key; a new one makes the mirror follow the new editor. */
  editorKey: string;
  editorRef: RefObject<ScriptEditorHandle | null>;
  /** The script zoom, shared with the first pane. */
  zoom: number;
  overviewZoom: number;
  /** A new split, or null to close it. */
  onSplit: (split: ScriptSplit | null) => void;
}

/** The divider and the second pane. */
export function SecondPane(props: SecondPaneProps) {
  const { split, editorRef, editorKey } = props;
  const { settings, elements, images } = useTypedState(props.source, selectDocument).project;
  // The handle is read once the editor of this key has mounted: during rendering the ref still
  // holds the editor being replaced.
  const [source, setSource] = useState<ScriptEditorHandle | null>(null);
  useEffect(() => setSource(editorRef.current), [editorRef, editorKey]);
  const classes = useMemo(() => pageClasses(settings), [settings]);
  const style = useMemo(() => pageStyle(settings), [settings]);
  const pages = split.pane === "pages";
  const speed = split.pane === "speed";
  const page = useMemo(
    () => pageSettingsOf(settings, { speed, outlineFlags: false }),
    [settings, speed],
  );
  const pagination = useMemo(
    () =>
      pages
        ? paginateScript(
            elements,
            settings.page_size,
            paginationOptions(settings),
            settings.element_formats,
          )
        : null,
    [pages, elements, settings],
  );

  let body: ReactNode;
  if (pagination) {
    body = (
      <PagedScript
        elements={elements}
        images={images ?? []}
        pagination={pagination}
        pageSize={settings.page_size}
        elementFormats={settings.element_formats}
        autoSceneNumbers={settings.auto_scene_numbers === true}
        pageClassName={classes}
        pageStyle={style}
        zoom={props.overviewZoom}
        currentPage={source?.currentPage() ?? 0}
        onOpen={(index, offset) => requestAnimationFrame(() => source?.selectAt(index, offset))}
      />
    );
  } else {
    body = (
      <section className="editor-scroll" aria-label="Screenplay page, second pane">
        <div
          className={speed ? `${classes} screenplay-page--speed` : classes}
          style={zoomedPageStyle(style, props.zoom)}
        >
          <PageMirror key={editorKey} source={source} page={page} />
        </div>
      </section>
    );
  }

  return (
    <>
      <SplitDivider
        direction={split.direction}
        ratio={split.ratio}
        onRatio={(ratio) => props.onSplit({ ...split, ratio })}
      />
      <div className="script-pane">
        <div className="script-pane__bar">
          <select
            aria-label="Second pane shows"
            value={split.pane}
            onChange={(event) =>
              props.onSplit({ ...split, pane: event.target.value as ScriptSplit["pane"] })
            }
          >
            {secondPaneChoices.map((choice) => (
              <option key={choice.value} value={choice.value}>
                {choice.label}
              </option>
            ))}
          </select>
          <span className="script-pane__hint">
            {pages
              ? "Double-click a line to edit it"
              : "Edits here are made in the same script; Undo works in both panes"}
          </span>
          <button
            type="button"
            className="script-pane__close"
            title="Close the second pane"
            aria-label="Close the second pane"
            onClick={() => props.onSplit(null)}
          >
            ×
          </button>
        </div>
        {body}
      </div>
    </>
  );
}

/** What `ScriptWorkspace` places after its first pane while the view is split. */
export interface SecondPaneSlot {
  direction: ScriptSplit["direction"];
  ratio: number;
  element: ReactNode;
}

/** The second pane of the workspace's split, or undefined while the view is not split. */
export function secondPaneSlot(options: {
  workspace: WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  source: TypedSource;
  editorKey: string;
  editorRef: RefObject<ScriptEditorHandle | null>;
}): SecondPaneSlot | undefined {
  const { workspace, updateWorkspace } = options;
  const { split } = workspace;
  if (!split) return undefined;
  return {
    direction: split.direction,
    ratio: split.ratio,
    element: (
      <SecondPane
        split={split}
        source={options.source}
        editorKey={options.editorKey}
        editorRef={options.editorRef}
        zoom={workspace.scriptZoom}
        overviewZoom={workspace.overviewZoom}
        onSplit={(next) => updateWorkspace((current) => ({ ...current, split: next }))}
      />
    ),
  };
}
