/**
 * A further live editor of the script beside (or instead of) the main script editor: a second
 * view with its own copy of the main document, with or without page breaks, or one column of a
 * two-page spread. Edits made in it go to the main editor (mirrorSync.ts), which stays the only
 * owner of the document and of undo; every new main state comes back into it.
 */

import { redo, undo } from "prosemirror-history";
import { keymap } from "prosemirror-keymap";
import { EditorState, type Command, type Transaction } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { useEffect, useRef } from "react";
import { useLatest } from "../../kit/useLatest";
import { resolveElementFormat } from "../../model/elementFormats";
import { pageLayoutItems, pageOptionsOf, type EditorPageSettings } from "../editorSettings";
import { baseScriptKeymap, scriptKeyBindings } from "../keymap";
import { removeImageBackspace } from "../pictures/pictureCommands";
import type { ScriptEditorHandle } from "../scriptEditorHandle";
import { caretHandOver, type HiddenCaretHandler } from "./caretHandOver";
import {
  isMirrorSync,
  mirrorSyncMeta,
  sendEditToMain,
  sendSelectionToMain,
  syncFromMain,
} from "./mirrorSync";
import { pageBreaksPlugin, repaginate } from "./pageBreaks";
import { pageGapClicks } from "./pageGapClicks";
import { reactSelectionProbe } from "../plugins/reactSelectionProbe";

/** Props of `PageMirror`. */
interface PageMirrorProps {
  /** The main editor; a new handle creates the mirror afresh. */
  source: ScriptEditorHandle | null;
  /** The page settings; in Speed View (`speed`) no page breaks. */
  page: EditorPageSettings;
  /** One column of a two-page spread. */
  spread?: "left" | "right";
  /** Receives the mirror's view once created, and null when it is destroyed. */
  onView?: (view: EditorView | null) => void;
  /** Spreads only: the caret would enter a page that this column hides. */
  onHiddenCaret?: HiddenCaretHandler;
}

/** The mirror that last received the focus, shared by all mirrors. */
let lastFocusedMirror: EditorView | null = null;

/** True when the focus rests in a field that keeps it (text box, list, another editor). */
function focusIsInField(): boolean {
  const active = document.activeElement;
  if (!(active instanceof HTMLElement)) return false;
  return (
    active.isContentEditable ||
    active instanceof HTMLInputElement ||
    active instanceof HTMLTextAreaElement ||
    active instanceof HTMLSelectElement
  );
}

/** The mirror's own keys: the editor's bindings, with undo and redo on the main history. */
function mirrorKeys(props: { current: PageMirrorProps }, main: () => EditorView | null) {
  const onMain =
    (command: Command): Command =>
    () => {
      const view = main();
      return view ? command(view.state, view.dispatch, view) : false;
    };
  const bindings = scriptKeyBindings({
    nextElement: (type) =>
      resolveElementFormat(
        {
          page_size: props.current.page.pageSize,
          element_formats: props.current.page.elementFormats,
        },
        type,
      ).next_element,
    backspace: [removeImageBackspace],
  });
  return keymap({
    ...bindings,
    "Mod-z": onMain(undo),
    "Mod-y": onMain(redo),
    "Mod-Shift-z": onMain(redo),
  });
}

/** The mirror editor. */
export function PageMirror(props: PageMirrorProps) {
  const mount = useRef<HTMLDivElement>(null);
  const viewRef = useRef<EditorView | null>(null);
  const latest = useLatest(props);
  const { source } = props;

  useEffect(() => {
    const main = source?.view() ?? null;
    if (!source || !main || !mount.current) return;
    const mainView = () => source.view();
    let destroyed = false;
    const spread = latest.current.spread;
    const state = EditorState.create({
      doc: main.state.doc,
      selection: main.state.selection,
      plugins: [
        pageBreaksPlugin(() => pageOptionsOf(latest.current.page, latest.current.spread)),
        pageGapClicks(),
        caretHandOver(() => latest.current.onHiddenCaret),
        mirrorKeys(latest, mainView),
        baseScriptKeymap(),
        reactSelectionProbe(),
      ],
    });
    const view: EditorView = new EditorView(mount.current, {
      state,
      attributes: {
        role: "textbox",
        "aria-label": spread
          ? `Screenplay editor, ${spread} page`
          : "Screenplay editor, second pane",
        "aria-multiline": "true",
        spellcheck: "false",
      },
      dispatchTransaction(tr: Transaction) {
        const before = view.state;
        view.updateState(before.apply(tr));
        if (isMirrorSync(tr)) return;
        const target = mainView();
        if (!target) return;
        if (tr.docChanged) sendEditToMain(target, tr, before.doc, view.state.doc);
        if (view.hasFocus()) sendSelectionToMain(target, view.state);
      },
      handleDOMEvents: {
        focus: () => {
          lastFocusedMirror = view;
          return false;
        },
      },
    });
    viewRef.current = view;
    latest.current.onView?.(view);

    const unsubscribe = source.subscribe((mainState) => {
      const focused = lastFocusedMirror === view;
      const tr = syncFromMain(view.state, mainState, focused);
      if (tr) view.dispatch(tr);
      const mainDom = mainView()?.dom;
      if (focused && mainDom && mainDom.offsetParent === null) {
        requestAnimationFrame(() => {
          if (!destroyed && !focusIsInField()) view.focus();
        });
      }
    });
    return () => {
      destroyed = true;
      unsubscribe();
      if (lastFocusedMirror === view) lastFocusedMirror = null;
      viewRef.current = null;
      // oxlint-disable-next-line react/exhaustive-deps -- the latest props hear of the view going
      latest.current.onView?.(null);
      view.destroy();
    };
  }, [source, latest]);

  // A new page configuration lays the pages out again.
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    const view = viewRef.current;
    if (view) view.dispatch(repaginate(view.state.tr).setMeta(mirrorSyncMeta, true));
    // oxlint-disable-next-line react/exhaustive-deps -- the page settings are compared item by item
  }, [...pageLayoutItems(props.page), props.spread]);

  return <div className="editor-mount" ref={mount} />;
}
