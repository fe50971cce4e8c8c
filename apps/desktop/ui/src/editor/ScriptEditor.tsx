/**
 * The React component holding the ProseMirror editor of the open screenplay.
 *
 * After mounting, the editor's state is the truth about the script: the host's copy is refreshed
 * from the script content the editor reports through `onChange` after every change. The `content`
 * property is read once (the host remounts with a new key to load another document); every other property is read
 * on use through references kept current, and changes that need a redraw send one transaction
 * kept out of the undo history.
 */

import { keymap } from "prosemirror-keymap";
import {
  EditorState,
  TextSelection,
  type Command,
  type Plugin,
  type Transaction,
} from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { useEffect, useImperativeHandle, useLayoutEffect, useRef, type Ref } from "react";
import { useLatest } from "../kit/useLatest";
import { capitalizeUppercaseElements } from "./capitals/trueCapitals";
import { caretReports } from "./caretReports";
import type { SelectionFormat } from "./commands/selectionFormat";
import { editorDocToScript } from "./convert/fromEditor";
import { scriptToEditorDoc } from "./convert/toEditor";
import { scriptEditorPlugins } from "./editorPlugins";
import { notARevisionMetaKey } from "./meta";
import {
  defaultEditorSettings,
  pageLayoutItems,
  pageOptionsOf,
  type EditorSettings,
} from "./editorSettings";
import { repaginate } from "./pageView/pageBreaks";
import { wholeScriptEvents, withPageCount } from "./firstPages";
import { FirstPagesSwap } from "./firstPagesSwap";
import { loadSheetFaces } from "./pageView/sheetFaces";
import { redrawRevisionsMeta, revisionMarksKey } from "./revisions/revisionMarks";
import { findNextCommand, findPlugin, scrollMatchIntoView } from "./find/findPlugin";
import type { EmbeddedImage } from "../model/document";
import type { ScriptContent } from "../model/scriptContent";
import { resolveElementFormat, type ElementFormats } from "../model/elementFormats";
import type { ElementType } from "../model/elementTypes";
import { addNoteCommand, notesPlugin } from "./notes/notesPlugin";
import { outlineDisplayMeta, outlineFlagsPlugin, type OutlineBeat } from "./outline/outlineFlags";
import { characterHighlightKey, characterHighlightPlugin } from "./scenes/characterHighlight";
import { sceneNumberEditing, type EditSceneNumber } from "./scenes/sceneNumberEditing";
import { initialPictureSize } from "./pictures/importPicture";
import type { PictureSize } from "./pictures/pictureCommands";
import { pictureColumn } from "./pictures/pictureWidget";
import { createScriptEditorHandle, type ScriptEditorHandle } from "./scriptEditorHandle";
import { takePendingSelection } from "./pendingSelection";
import { reactSelectionProbe } from "./plugins/reactSelectionProbe";
import { refreshSpelling, thesaurusTarget } from "./spelling/spellCheckPlugin";
import type { SpellingService } from "./spelling/spellingService";
import { spellingStart } from "./spellingStart";
import { tagDisplayChangedMeta, tagHighlightPlugin, type TagDisplay } from "./tags/tagHighlight";

/** The properties of `ScriptEditor`. */
export interface ScriptEditorProps {
  /** The script loaded at mount; later values are not read. */
  content: ScriptContent;
  /** Receives the whole script content once per transaction that changes the document. */
  onChange?: (content: ScriptContent) => void;
  /** Receives the page view's page count once drawn and whenever it changes. */
  onPageCount?: (count: number) => void;
  onActiveTypeChange?: (type: ElementType) => void;
  onFormatChange?: (format: SelectionFormat) => void;
  onActiveNotesChange?: (ids: string[]) => void;
  onOpenNote?: (id: string) => void;
  onQuickTag?: () => boolean;
  onEditSceneNumber?: EditSceneNumber;
  onOpenOutlineItem?: (id: string) => void;
  synonyms?: (word: string) => Promise<string[] | null> | null;
  onThesaurus?: (word: string) => void;
  highlightedCharacters?: ReadonlyMap<string, string>;
  /** Whether breakdown tags are drawn, and which categories are hidden; a new value redraws. */
  tagDisplay?: TagDisplay;
  outlineBeats?: (id: string) => OutlineBeat | undefined;
  /** The page and typing settings (the defaults when absent); a changed item redraws. */
  settings?: EditorSettings;
  /** The spelling service; without one nothing is marked. */
  spellingService?: SpellingService;
  /** True when an element-formats value came from a collaborator (whose editor capitalised). */
  formatsFromSession?: (formats: ElementFormats | undefined) => boolean;
  /** Receives the handle of named methods. */
  ref?: Ref<ScriptEditorHandle>;
}

// The screenplay faces load with the application, not when the first script is laid out.
loadSheetFaces();

const noColors: ReadonlyMap<string, string> = new Map();
const noTags: TagDisplay = { shown: false, hidden: new Set() };

/** Find next, then the match scrolled towards the middle of the scroll area. */
function findNextAndScroll(direction: 1 | -1): Command {
  return (state, dispatch, view) => {
    if (!findNextCommand(direction)(state, dispatch)) return false;
    if (dispatch && view) scrollMatchIntoView(view);
    return true;
  };
}

/** The editor's own keys beyond the key map: find next, a new note, the thesaurus. */
function featureKeys(
  props: { current: ScriptEditorProps },
  openNote: (id: string) => void,
): Plugin {
  return keymap({
    F3: findNextAndScroll(1),
    "Shift-F3": findNextAndScroll(-1),
    "Mod-Alt-n": (state, dispatch) => {
      const id = crypto.randomUUID();
      if (!addNoteCommand(id)(state, dispatch)) return false;
      if (dispatch) openNote(id);
      return true;
    },
    "Shift-F7": (state, dispatch) => {
      const onThesaurus = props.current.onThesaurus;
      if (!onThesaurus) return false;
      const target = thesaurusTarget(state);
      if (target && dispatch) {
        dispatch(state.tr.setSelection(TextSelection.create(state.doc, target.from, target.to)));
      }
      onThesaurus(target?.word ?? "");
      return true;
    },
  });
}

/** The script editor. */
export function ScriptEditor(props: ScriptEditorProps) {
  const mount = useRef<HTMLDivElement>(null);
  const viewRef = useRef<EditorView | null>(null);
  const latest = useLatest(props);
  const listeners = useRef(new Set<(state: EditorState) => void>());
  const handle = useRef<ScriptEditorHandle | null>(null);
  // Puts the whole script in the view while it shows only the first pages (see firstPagesSwap.ts).
  const showWhole = useRef(() => {});
  const wholeView = () => {
    showWhole.current();
    return viewRef.current;
  };
  handle.current ??= createScriptEditorHandle({
    view: wholeView,
    shownView: () => viewRef.current,
    pictureSize: (picture) => firstPictureSize(latest.current, picture),
    subscribe: (listener) => {
      listeners.current.add(listener);
      return () => listeners.current.delete(listener);
    },
  });
  useImperativeHandle(props.ref, () => handle.current!, []);

  // Built in the layout phase: what the view reports at once (the page count, the element type)
  // reaches the host before the browser paints, so the first frame of an opened script shows them.
  useLayoutEffect(() => {
    const p = latest.current;
    const openNote = (id: string) => latest.current.onOpenNote?.(id);
    const spelling = spellingStart(
      () => latest.current,
      () => settingsOf(latest.current).typing.spellcheck,
    );
    const swap = new FirstPagesSwap();
    const plugins = scriptEditorPlugins({
      nextElement: (type) => formatOf(latest.current, type).next_element,
      isUppercase: (type) => formatOf(latest.current, type).uppercase,
      capitalizeI: () => settingsOf(latest.current).typing.capitalizeI,
      capitalizeSentences: () => settingsOf(latest.current).typing.capitalizeSentences,
      onQuickTag: () => latest.current.onQuickTag?.() ?? false,
      // The first pages' bands count the whole script's pages.
      pageView: () =>
        withPageCount(pageOptionsOf(settingsOf(latest.current).page), swap.pageCount()),
      drawnWithPageView: spelling.underlines,
      pastedPictureSize: (picture) => firstPictureSize(latest.current, picture),
      revisions: () => {
        const { revisions, pageSize, elementFormats } = settingsOf(latest.current).page;
        return { revisions, pageSize, elementFormats };
      },
      afterSuggestions: spelling.plugins,
      afterUniqueIds: [
        sceneNumberEditing(() => latest.current.onEditSceneNumber),
        notesPlugin(() => openNote),
        characterHighlightPlugin(() => ({
          colors: latest.current.highlightedCharacters ?? noColors,
        })),
        tagHighlightPlugin(() => latest.current.tagDisplay ?? noTags),
        reactSelectionProbe(),
      ],
      beforeKeymap: [
        findPlugin(),
        outlineFlagsPlugin(() => ({
          flags: settingsOf(latest.current).page.outlineFlags,
          beats: latest.current.outlineBeats,
          onOpen: (id) => latest.current.onOpenOutlineItem?.(id),
        })),
        featureKeys(latest, openNote),
      ],
    });
    const state = EditorState.create({
      doc: scriptToEditorDoc(p.content),
      plugins,
    });
    // A long script shows its first pages first.
    const { first, laterPages } = swap.begin(
      state,
      pageOptionsOf(settingsOf(p).page).pages !== false,
    );
    const reports = caretReports(
      state,
      () => latest.current,
      () => view.state,
    );
    const view = new EditorView(mount.current!, {
      state: first ?? state,
      // Input reaches the whole script: it is put in place before the event is handled.
      handleDOMEvents: Object.fromEntries(
        wholeScriptEvents.map((name) => [name, () => (showWhole.current(), false)]),
      ),
      attributes: (shown) =>
        shown === first ? { ...editorAttributes, ...laterPages } : editorAttributes,
      dispatchTransaction(given: Transaction) {
        const tr = swap.carried(given, view);
        if (!tr) return;
        const before = view.state;
        view.updateState(before.apply(tr));
        const after = view.state;
        const host = latest.current;
        if (after.doc !== before.doc) reports.caretAfterEdit();
        else reports.caret();
        for (const listener of [...listeners.current]) listener(after);
        if (after.doc !== before.doc) host.onChange?.(editorDocToScript(after.doc));
        reports.pages(after);
      },
    });
    viewRef.current = view;
    showWhole.current = () => swap.showWhole();
    swap.attach(view, () => showWhole.current());
    reports.opened(state);
    const stopSpelling = spelling.startAfterPaint(view, () => showWhole.current());
    return () => {
      stopSpelling();
      swap.stop();
      showWhole.current = () => {};
      reports.stop();
      viewRef.current = null;
      view.destroy();
    };
    // The initial content is read once; the host remounts the editor to load another document.
    // `latest` is the same ref for the editor's whole life, so this runs once.
  }, [latest]);

  useRedraw(wholeView, props.highlightedCharacters, (tr) =>
    tr.setMeta(characterHighlightKey, "refresh"),
  );
  useRedraw(wholeView, props.tagDisplay, (tr) => tr.setMeta(tagDisplayChangedMeta, true));
  const { page, typing } = settingsOf(props);
  useRedraw(wholeView, typing.spellcheck, (_tr, state) => refreshSpelling(state));
  useRedraw(wholeView, [page.outlineFlags, props.outlineBeats], (tr) =>
    tr.setMeta(outlineDisplayMeta, true),
  );

  // Any page option paginates again. New element formats also put every element of an upper-case
  // type into capitals, unless a collaborator's editor already did so in the same document.
  const formatsRef = useRef(page.elementFormats);
  useRedraw(wholeView, pageLayoutItems(page), (tr, state) => {
    const host = latest.current;
    const formats = settingsOf(host).page.elementFormats;
    let next = tr;
    if (formatsRef.current !== formats) {
      formatsRef.current = formats;
      if (!host.formatsFromSession?.(formats)) {
        next = capitalizeUppercaseElements(state.tr, (type) => formatOf(host, type).uppercase);
      }
    }
    return repaginate(next);
  });
  useRedraw(wholeView, [page.revisions, page.pageSize, page.elementFormats], (tr) =>
    tr.setMeta(revisionMarksKey, redrawRevisionsMeta).setMeta(notARevisionMetaKey, true),
  );

  return <div className="editor-mount" ref={mount} />;
}

const editorAttributes = {
  role: "textbox",
  "aria-label": "Screenplay editor",
  "aria-multiline": "true",
  "aria-autocomplete": "list",
  spellcheck: "false",
  // Where focus goes when a closed dialog's opener is gone.
  "data-focus-fallback": "",
};

function settingsOf(props: ScriptEditorProps): EditorSettings {
  return props.settings ?? defaultEditorSettings;
}

/**
 * The size a picture starts with, inserted or pasted: fitted to the column of a centred element,
 * the type a new picture element gets, under the current page size and formats.
 */
function firstPictureSize(props: ScriptEditorProps, picture: EmbeddedImage): PictureSize {
  const { pageSize, elementFormats } = settingsOf(props).page;
  const { column } = pictureColumn("centered", pageSize, elementFormats);
  return initialPictureSize(picture.pixel_width, picture.pixel_height, column);
}

function formatOf(props: ScriptEditorProps, type: ElementType) {
  const { pageSize, elementFormats } = settingsOf(props).page;
  return resolveElementFormat({ page_size: pageSize, element_formats: elementFormats }, type);
}

/**
 * Sends one transaction when `value` (or, for a list, one of its items) changes; one that only
 * redraws stays out of the history.
 */
function useRedraw(
  viewOf: () => EditorView | null,
  value: unknown,
  make: (tr: Transaction, state: EditorState) => Transaction,
): void {
  const last = useRef(value);
  // Runs after every render and compares the way React compares dependencies.
  useEffect(() => {
    const was = last.current;
    last.current = value;
    if (sameItems(was, value)) return;
    const view = viewOf();
    if (!view) return;
    // A redraw asked for by the host may come just after the writer moved the caret.
    takePendingSelection(view);
    const tr = make(view.state.tr, view.state);
    // A pure redraw stays out of the undo history; a text change (capitals) can be undone.
    if (!tr.docChanged) tr.setMeta("addToHistory", false);
    view.dispatch(tr);
  });
}

function sameItems(a: unknown, b: unknown): boolean {
  if (!Array.isArray(a) || !Array.isArray(b)) return Object.is(a, b);
  return a.length === b.length && a.every((item, i) => Object.is(item, b[i]));
}
