// The App's side of the ribbon: the caret state the editor reports, the command table over the
// App's flows and the editor, and the ribbon element, which works its state out afresh for each
// render of the frame and each typed change of the document.

import { useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import type { SelectionFormat } from "../../editor/commands/selectionFormat";
import type { ElementType } from "../../model/elementTypes";
import { languageCatalogue } from "../../model/scriptLanguages";
import { useLatest } from "../../kit/useLatest";
import type { AppState } from "../../app/appState";
import { selectDocument, useTypedState, type TypedSource } from "../../app/typedState";
import type { WorkspaceState } from "../../app/workspaceState";
import type { ThemeChoice } from "../../app/theme";
import { openRevisionSet } from "../../model/revisions";
import { RevisionBanner } from "./RevisionBanner";
import { RibbonFrame } from "./Ribbon";
import { ActiveTypeContext } from "./RibbonComposites";
import { caretReports, type CaretReports } from "./caretReports";
import { ribbonActions, type RibbonActionsContext } from "./ribbonActions";
import type { RibbonCallbacks, RibbonState } from "./ribbonModel";
import { ribbonStateOf, type RibbonSources } from "./ribbonState";
import { scriptCommands } from "./scriptCommands";

/** What the ribbon's state is made of besides the document and the caret. */
type FrameSources = Omit<RibbonSources, "document" | "activeType" | "format">;

/** The caret's element type, for the ribbon's element picker: a new one renders the picker alone. */
function CaretType({ caret, children }: { caret: CaretReports; children: ReactNode }) {
  const activeType = useSyncExternalStore(caret.subscribe, () => caret.get().activeType);
  return <ActiveTypeContext.Provider value={activeType}>{children}</ActiveTypeContext.Provider>;
}

/**
 * The ribbon over the frame's state, the typed document and the caret's format. It follows the
 * typing and the caret by itself, so that neither renders the frame; a keystroke that changes
 * none of what it shows leaves the ribbon unrendered.
 */
function CaretRibbon(p: {
  frame: FrameSources;
  source: TypedSource;
  callbacks: RibbonCallbacks;
  caret: CaretReports;
}) {
  const document = useTypedState(p.source, selectDocument);
  const format = useSyncExternalStore(p.caret.subscribe, () => p.caret.get().format);
  const state: Omit<RibbonState, "activeType"> = useMemo(() => {
    const { activeType: _shownByPicker, ...shown } = ribbonStateOf({
      ...p.frame,
      document,
      activeType: p.caret.get().activeType,
      format,
    });
    return shown;
    // oxlint-disable-next-line react/exhaustive-deps -- the caret's format is passed on as it is, below
  }, [p.frame, document]);
  return (
    <CaretType caret={p.caret}>
      <RibbonFrame {...state} format={format} {...p.callbacks} />
    </CaretType>
  );
}

/** The dictionaries built into the program. */
const builtInDictionaries = new Set(["dictionary-en", "dictionary-en-gb"]);

/** What the App gives the ribbon. */
export interface AppRibbonOptions extends Omit<
  RibbonActionsContext,
  "script" | "format" | "workspace"
> {
  state: AppState;
  source: TypedSource;
  workspace: WorkspaceState;
  theme: ThemeChoice;
  /** The installed dictionary packages the host reported. */
  installedDictionaries: readonly string[];
  /** True while this window takes part in a live session. */
  collaborating?: boolean;
  /** The host-only notice while this window is a guest of a live session. */
  hostOnly?: string | null;
}

/** The ribbon element, the revision banner and the two editor reports that feed the ribbon. */
export interface AppRibbon {
  element: ReactNode;
  /** The revision banner while Revision Mode writes into an open pass, else null. */
  banner: ReactNode;
  onActiveTypeChange: (type: ElementType) => void;
  onFormatChange: (format: SelectionFormat) => void;
}

/** The App's ribbon. */
export function useAppRibbon(options: AppRibbonOptions): AppRibbon {
  const [caret] = useState(caretReports);
  const latest = useLatest(options);
  const exporting = useSyncExternalStore(
    options.exportFlow.subscribe,
    () => options.exportFlow.get().exporting,
  );
  const callbacks = useMemo(() => {
    const now = () => latest.current;
    return ribbonActions({
      ...now(),
      undoRedo: (direction) => now().undoRedo(direction),
      openFind: (replace) => now().openFind(replace),
      openPrint: () => now().openPrint(),
      revealElement: (id) => now().revealElement(id),
      setTheme: (choice) => now().setTheme(choice),
      format: () => caret.get().format,
      workspace: () => now().workspace,
      script: scriptCommands(
        () => now().editor(),
        () => now().state.document.project.settings,
      ),
    });
  }, [latest, caret]);
  const installed = options.installedDictionaries;
  const spellLanguages = useMemo(
    () =>
      languageCatalogue.filter(
        (row) => builtInDictionaries.has(row.dictionary) || installed.includes(row.dictionary),
      ),
    [installed],
  );
  const { setType: onActiveTypeChange, setFormat: onFormatChange } = caret;

  const { state } = options;
  if (state.screen !== "editor" || !state.documentLoaded) {
    return { element: null, banner: null, onActiveTypeChange, onFormatChange };
  }
  const frame: FrameSources = {
    workspace: options.workspace,
    saving: state.saving,
    exporting,
    theme: options.theme,
    spellLanguages,
    hostOnly: options.hostOnly ?? null,
    collaborating: options.collaborating ?? false,
  };
  // Typing leaves the revision settings alone: the frame's document has the newest of them.
  const revisions = state.document.project.settings.revisions;
  const pass = revisions?.mode === true ? openRevisionSet(revisions) : null;
  const banner = pass ? (
    <RevisionBanner
      {...ribbonStateOf({ ...frame, document: state.document, ...caret.get() })}
      {...callbacks}
      pass={pass}
    />
  ) : null;
  return {
    element: (
      <CaretRibbon frame={frame} source={options.source} callbacks={callbacks} caret={caret} />
    ),
    banner,
    onActiveTypeChange,
    onFormatChange,
  };
}
