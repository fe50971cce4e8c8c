// The frame's side of breakdown tagging: the Tagger panel beside the script, the tag display the
// editor draws, quick tagging with Ctrl/⌘ Alt T, the categories dialog, and the breakdown sheets.
// Every change runs a tag command in the editor, so the script's undo history covers it.

import {
  useCallback,
  useDeferredValue,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
  type RefObject,
} from "react";
import type { Command, EditorState } from "prosemirror-state";
import { tagsAtSelection } from "../../editor/commands/selectionFormat";
import { breakdownOf } from "../../editor/convert/fromEditor";
import { currentSceneIndex } from "../../editor/scenes/sceneCommands";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import {
  addSceneItem,
  addTagEverywhere,
  applyTagCategories,
  deleteTagItem,
  ignoreTagSuggestion,
  mergeTagItems,
  removeSceneItem,
  restoreTagSuggestions,
  tagEveryMention,
  tagSelection,
  untagItem,
  updateTagItem,
} from "../../editor/tags/tagCommands";
import type { TagDisplay } from "../../editor/tags/tagHighlight";
import { tagCategories } from "../../model/castList";
import { paginationOptions } from "../../model/pageBands";
import { collectScenes } from "../../model/sceneNumbers";
import { BreakdownCategoriesDialog } from "../tagger/BreakdownCategoriesDialog";
import { categoryInForce, isCategoryInForce } from "../tagger/breakdownScenes";
import {
  TaggerPanel,
  type TaggerActions,
  type TaggerPanelProps,
  type TaggerSelection,
} from "../tagger/TaggerPanel";
import type { AppStore } from "../../app/appState";
import { selectDocument, useTypedState, type TypedSource } from "../../app/typedState";
import type { ExportFlow } from "../../app/exportFlow";
import type { WorkspaceState } from "../../app/workspaceState";
import { exportBreakdownSheets } from "./breakdownExport";
import {
  acceptedSuggestionText,
  chooseCategoryText,
  everyMentionText,
  quickTagCategory,
  selectWordsFirstText,
  taggerShown,
} from "./taggerState";

interface TaggerOptions {
  store: AppStore;
  /** The document as typing delivers it, for the panel. */
  source: TypedSource;
  /** The key of the mounted editor; a new one means a new editor to follow. */
  editorKey: string;
  editorRef: RefObject<ScriptEditorHandle | null>;
  workspace: WorkspaceState;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
  exportFlow: ExportFlow;
}

export interface Tagger {
  /** The panel while it shows, else null. */
  panel: ReactNode;
  /** The categories dialog while it is open, else null. */
  dialog: ReactNode;
  /** What the script editor takes: the tag display and the quick-tag key. */
  editor: { tagDisplay: TagDisplay; onQuickTag: () => boolean };
}

const noSelection: TaggerSelection = { tags: [], scene: -1, empty: true };

function selectionOf(state: EditorState): TaggerSelection {
  return {
    tags: tagsAtSelection(state),
    scene: currentSceneIndex(state),
    empty: state.selection.empty,
  };
}

function sameSelection(a: TaggerSelection, b: TaggerSelection): boolean {
  return a.empty === b.empty && a.scene === b.scene && a.tags.join() === b.tags.join();
}

/** The editor's selection as the Tagger reads it, followed while the panel shows. */
function useTaggerSelection(
  editorRef: RefObject<ScriptEditorHandle | null>,
  key: string,
  active: boolean,
): TaggerSelection {
  const [selection, setSelection] = useState(noSelection);
  useEffect(() => {
    const editor = editorRef.current;
    if (!editor || !active) return;
    const update = (state: EditorState) =>
      setSelection((old) => {
        const next = selectionOf(state);
        return sameSelection(old, next) ? old : next;
      });
    const view = editor.view();
    if (view) update(view.state);
    return editor.subscribe(update);
  }, [editorRef, key, active]);
  return selection;
}

/** The Tagger of the script view. */
export function useTagger(options: TaggerOptions): Tagger {
  const { store, editorRef, workspace, updateWorkspace } = options;
  const [display, setDisplay] = useState<TagDisplay>(() => ({ shown: true, hidden: new Set() }));
  const [dialogOpen, setDialogOpen] = useState(false);
  // The category the writer last clicked; it lives as long as the window.
  const remembered = useRef<string | null>(null);
  const shown = taggerShown(workspace);
  const selection = useTaggerSelection(editorRef, options.editorKey, shown);
  const tagDisplay = useMemo(
    () => ({ shown: shown && display.shown, hidden: display.hidden }),
    [shown, display],
  );

  const status = useCallback((statusMessage: string) => store.set({ statusMessage }), [store]);
  const run = useCallback(
    (command: Command) => {
      const view = editorRef.current?.view();
      return view ? command(view.state, view.dispatch) : false;
    },
    [editorRef],
  );
  // The breakdown as the editor holds it now, for choices made between renders.
  const liveBreakdown = useCallback(() => {
    const view = editorRef.current?.view();
    return view ? breakdownOf(view.state.doc) : (store.get().document.project.breakdown ?? {});
  }, [editorRef, store]);

  const onQuickTag = useCallback(() => {
    const category = quickTagCategory(remembered.current, liveBreakdown());
    remembered.current = category;
    if (category !== null) return run(tagSelection(category));
    updateWorkspace((current) => ({
      ...current,
      taggerOpen: true,
      notesOpen: false,
      view: "script",
    }));
    status(chooseCategoryText);
    return true;
  }, [liveBreakdown, run, status, updateWorkspace]);

  const actions: TaggerActions = {
    onTag: (category) => {
      if (!isCategoryInForce(liveBreakdown(), category)) return;
      remembered.current = category;
      if (!run(tagSelection(category))) status(selectWordsFirstText);
      editorRef.current?.focus();
    },
    onUntag: (item) => {
      run(untagItem(item));
      editorRef.current?.focus();
    },
    onGoToElement: (index) => {
      const editor = editorRef.current;
      const element = store.get().document.project.elements[index];
      if (editor && element && editor.selectElement(element.id)) editor.focus();
    },
    onAddSceneItem: (heading, category, name) =>
      run(addSceneItem(heading, categoryInForce(liveBreakdown(), category), name)),
    onRemoveSceneItem: (heading, item) => run(removeSceneItem(heading, item)),
    onUpdateItem: (item, changes) => {
      const { category, ...rest } = changes;
      const moved = category !== undefined && isCategoryInForce(liveBreakdown(), category);
      run(updateTagItem(item, moved ? changes : rest));
    },
    onTagEveryMention: (item) => run(tagEveryMention(item, (n) => status(everyMentionText(n)))),
    onMergeItems: (from, into) => run(mergeTagItems(from, into)),
    onDeleteItem: (item) => run(deleteTagItem(item)),
    onAcceptSuggestion: (category, word) =>
      run(
        addTagEverywhere(categoryInForce(liveBreakdown(), category), word, (n) =>
          status(acceptedSuggestionText(word, n)),
        ),
      ),
    onIgnoreSuggestion: (word) => run(ignoreTagSuggestion(word)),
    onRestoreSuggestions: () => run(restoreTagSuggestions()),
    onCategories: () => setDialogOpen(true),
    onBreakdownSheets: () => exportBreakdownSheets(store.get(), options.exportFlow, status),
    onClose: () => updateWorkspace((current) => ({ ...current, taggerOpen: false })),
  };

  const panel = shown ? (
    <LiveTaggerPanel
      {...actions}
      source={options.source}
      selection={selection}
      display={display}
      onDisplay={setDisplay}
    />
  ) : null;

  // Read as the frame renders the dialog open: the dialog edits a copy of its own, and nobody
  // types into the script behind it.
  const current = store.get().document.project.breakdown ?? {};
  const dialog = dialogOpen ? (
    <BreakdownCategoriesDialog
      categories={tagCategories(current)}
      items={current.items ?? []}
      onSave={(list) => {
        run(applyTagCategories(list));
        setDialogOpen(false);
      }}
      onClose={() => setDialogOpen(false)}
    />
  ) : null;

  return { panel, dialog, editor: { tagDisplay, onQuickTag } };
}

/** The Tagger panel following the typing. */
function LiveTaggerPanel({
  source,
  ...panel
}: { source: TypedSource } & Omit<
  TaggerPanelProps,
  "elements" | "breakdown" | "profiles" | "scenes" | "pageSize" | "formats" | "paginationOptions"
>) {
  const deferred = useDeferredValue(useTypedState(source, selectDocument));
  const project = deferred.project;
  const settings = project.settings;
  const scenes = useMemo(
    () => collectScenes(project.elements, settings.auto_scene_numbers === true),
    [project.elements, settings.auto_scene_numbers],
  );
  const pagination = useMemo(() => paginationOptions(settings), [settings]);
  return (
    <TaggerPanel
      {...panel}
      elements={project.elements}
      breakdown={project.breakdown ?? {}}
      profiles={project.characters ?? []}
      scenes={scenes}
      pageSize={settings.page_size}
      formats={settings.element_formats}
      paginationOptions={pagination}
    />
  );
}
