// The App's side of the ribbon: the caret state the editor reports, the command table over the
// App's flows and the editor, and the ribbon element with its state worked out afresh each render.

import { memo, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import type { SelectionFormat } from "../../editor/commands/selectionFormat";
import type { ElementType } from "../../model/elementTypes";
import { languageCatalogue } from "../../model/scriptLanguages";
import { useLatest } from "../../kit/useLatest";
import type { AppState } from "../../app/appState";
import { sameProps } from "../../app/sameProps";
import type { WorkspaceState } from "../../app/workspaceState";
import type { ThemeChoice } from "../../app/theme";
import { openRevisionSet } from "../../model/revisions";
import { RevisionBanner } from "./RevisionBanner";
import { Ribbon } from "./Ribbon";
import { caretReports, type CaretReports } from "./caretReports";
import { ribbonActions, type RibbonActionsContext } from "./ribbonActions";
import type { RibbonCallbacks, RibbonState } from "./ribbonModel";
import { ribbonStateOf } from "./ribbonState";
import { scriptCommands } from "./scriptCommands";

// The ribbon's state is worked out afresh on every render of the frame; a keystroke that changes
// none of it leaves the ribbon unrendered.
const StableRibbon = memo(Ribbon, sameProps);

/**
 * The ribbon over the frame's state with the caret's element type and format put in. It follows
 * the caret by itself, so moving the caret renders the ribbon alone, never the frame around it.
 */
function CaretRibbon(p: { frame: RibbonState; callbacks: RibbonCallbacks; caret: CaretReports }) {
  const { activeType, format } = useSyncExternalStore(p.caret.subscribe, p.caret.get);
  return <StableRibbon {...p.frame} activeType={activeType} format={format} {...p.callbacks} />;
}

/** The dictionaries built into the program. */
const builtInDictionaries = new Set(["dictionary-en", "dictionary-en-gb"]);

/** What the App gives the ribbon. */
export interface AppRibbonOptions extends Omit<
  RibbonActionsContext,
  "script" | "format" | "workspace"
> {
  state: AppState;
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
  // The caret's part is left at what was reported last; CaretRibbon puts the live one in.
  const ribbonState = ribbonStateOf({
    document: state.document,
    workspace: options.workspace,
    ...caret.get(),
    saving: state.saving,
    exporting,
    theme: options.theme,
    spellLanguages,
    hostOnly: options.hostOnly ?? null,
    collaborating: options.collaborating ?? false,
  });
  const revisions = state.document.project.settings.revisions;
  const pass = revisions?.mode === true ? openRevisionSet(revisions) : null;
  return {
    element: <CaretRibbon frame={ribbonState} callbacks={callbacks} caret={caret} />,
    banner: pass && <RevisionBanner {...ribbonState} {...callbacks} pass={pass} />,
    onActiveTypeChange,
    onFormatChange,
  };
}
