// The ribbon's fixed tables and the one flat property set the App hands it: the state each
// control shows and one callback per command, which the tab panels take as two records. The
// ribbon keeps no document state of its own.

import type { SelectionFormat } from "../../editor/commands/selectionFormat";
import type { ElementType } from "../../model/elementTypes";
import { highlightPalette, textColorPalette, type PaletteColor } from "../../model/characterStyles";
import type { LanguageRow } from "../../model/scriptLanguages";
import type { PageSize, RevisionSet, RevisionsShown } from "../../model/settings";
import type { ThemeChoice } from "../../app/theme";

/** The ten tabs, in their order. */
export const ribbonTabs = [
  "file",
  "home",
  "edit",
  "view",
  "format",
  "insert",
  "document",
  "tools",
  "production",
  "help",
] as const;

/** A tab's id. */
export type RibbonTab = (typeof ribbonTabs)[number];

/** Each tab's label. */
export const ribbonTabLabels: Readonly<Record<RibbonTab, string>> = {
  file: "File",
  home: "Home",
  edit: "Edit",
  view: "View",
  format: "Format",
  insert: "Insert",
  document: "Document",
  tools: "Tools",
  production: "Production",
  help: "Help",
};

/** The ribbon icon of each element type; the Elements Settings dialog shows them too. */
export const elementTypeIcons: Readonly<Record<ElementType, string>> = {
  scene_heading: "scene",
  action: "action",
  character: "character",
  dialogue: "dialogue",
  parenthetical: "parenthetical",
  transition: "transition",
  shot: "shot",
  general_text: "general",
  new_act: "newAct",
  end_of_act: "endOfAct",
  lyrics: "lyrics",
  centered: "centered",
  script_title: "scriptTitle",
  end_of_script: "endOfScript",
};

/** Short labels of the everyday-elements grid; other types use their element label. */
export const elementShortLabels: Partial<Record<ElementType, string>> = {
  scene_heading: "Scene",
  parenthetical: "Paren",
  general_text: "General",
};

/** The two kinds of colour split button. */
export type ColorKind = "highlight" | "color";

/** What a colour split button of each kind offers. */
export const colorMenuKinds: Readonly<
  Record<ColorKind, { label: string; none: string; palette: readonly PaletteColor[] }>
> = {
  highlight: { label: "Highlight", none: "No highlight", palette: highlightPalette },
  color: { label: "Text color", none: "Automatic (black)", palette: textColorPalette },
};

/** The fixed entries of the revisions selector, each shown as "Show: " and its label. */
export const revisionShowChoices: readonly {
  value: Exclude<RevisionsShown, "pass">;
  label: string;
}[] = [
  { value: "active", label: "Current pass" },
  { value: "all", label: "All passes" },
  { value: "collated", label: "Collated" },
  { value: "none", label: "Hide" },
];

/** A scene as the Edit tab lists it. */
interface RibbonScene {
  id: string;
  label: string;
}

/** The state the ribbon shows. */
export interface RibbonState {
  activeType: ElementType;
  format: SelectionFormat;
  saving: boolean;
  exporting: boolean;
  pageSize: PageSize;
  titlePageOpen: boolean;
  beatBoardOpen: boolean;
  indexCardsOpen: boolean;
  pageViewOpen: boolean;
  pageOverviewOpen: boolean;
  speedView: boolean;
  split: "vertical" | "horizontal" | null;
  outlineOpen: boolean;
  notesOpen: boolean;
  navigatorOpen: boolean;
  outlineBarOpen: boolean;
  outlineFlags: boolean;
  taggerOpen: boolean;
  zoom: number;
  theme: ThemeChoice;
  spellcheck: boolean;
  spellLanguage: string;
  spellLanguages: readonly LanguageRow[];
  pageNumbers: boolean;
  headerFooter: boolean;
  customMargins: boolean;
  scenes: readonly RibbonScene[];
  outlineLayers: readonly string[];
  targetPages: number;
  watermark: string;
  revisionMode: boolean;
  hostOnly: string | null;
  revisionShown: RevisionsShown;
  revisionShownPass?: number;
  revisionPasses: readonly Pick<RevisionSet, "id" | "name">[];
  issueLabel: string | null;
  pagesLocked: boolean;
  collaborating: boolean;
}

/** One callback per command. */
export interface RibbonCallbacks {
  onHome(): void;
  onNew(): void;
  onOpen(): void;
  onImport(): void;
  onSave(): void;
  onSaveAs(): void;
  onSaveCopy(): void;
  onRevert(): void;
  onRecover(): void;
  onSampleScripts(): void;
  onExport(): void;
  onPrint(): void;
  onIssueRevision(): void;
  onBreakdownSheets(): void;
  onSendToScheduling(): void;
  onCollaborate(): void;
  onUndo(): void;
  onRedo(): void;
  onTheme(choice: ThemeChoice): void;
  onChangeCase(kind: "upper" | "lower" | "title"): void;
  onSetType(type: ElementType): void;
  onToggleStyle(style: "bold" | "italic" | "underline" | "strikethrough"): void;
  onSetColor(kind: ColorKind, color: string | null): void;
  onCut(): void;
  onCopy(): void;
  onPaste(): void;
  onSelectAll(): void;
  onInsertElement(type: ElementType): void;
  onTogglePageBreak(): void;
  onToggleDualDialogue(): void;
  onInsertImage(): void;
  onAddNote(): void;
  onPageSize(size: PageSize): void;
  onElementSettings(): void;
  onPageNumbers(): void;
  onHeaderFooter(): void;
  onMargins(): void;
  onWatermark(): void;
  onTargetLength(): void;
  onSceneNumbers(): void;
  onEditSceneNumber(): void;
  onOmitScene(): void;
  onToggleRevisionMode(): void;
  onRevisionColors(): void;
  onMarkRevised(): void;
  onClearRevisions(): void;
  onShowRevisions(shown: RevisionsShown, pass?: number): void;
  onLockPages(): void;
  onUnlockPages(): void;
  onRevisionHistory(): void;
  onSpellLanguage(id: string): void;
  onToggleSpellcheck(): void;
  onShowSettings(): void;
  onMoreLanguages(): void;
  onCharacters(): void;
  onCastList(): void;
  onNamesDatabase(): void;
  onShowStatistics(): void;
  onReport(kind: "scenes" | "locations" | "characters" | "script"): void;
  onShowShortcuts(): void;
  onUserGuide(): void;
  onShowAbout(): void;
  onShowScript(): void;
  onToggleTitlePage(): void;
  onToggleBeatBoard(): void;
  onToggleIndexCards(): void;
  onTogglePageView(): void;
  onTogglePageOverview(): void;
  onToggleSpeedView(): void;
  onSplit(direction: "vertical" | "horizontal"): void;
  onToggleOutline(): void;
  onToggleNotes(): void;
  onToggleNavigator(): void;
  onToggleOutlineBar(): void;
  onToggleOutlineFlags(): void;
  onToggleTagger(): void;
  onZoom(zoom: number): void;
  onFind(): void;
  onReplace(): void;
  onGoToPage(): void;
  onJumpToScene(id: string): void;
  onThesaurus(): void;
  onAddOutlineItem(level: number): void;
}

/** Everything the `Ribbon` takes; the active tab's panel is given all but the element type. */
export type RibbonProps = RibbonState & RibbonCallbacks;

/**
 * The state a tab's controls read: all but the caret's element type, which only the element
 * picker shows and reads from `ActiveTypeContext`, so that moving into another element renders
 * it alone.
 */
export type PanelState = Omit<RibbonState, "activeType">;

/** A command run without an argument, named by its callback. */
export type RibbonCommand = {
  [K in keyof RibbonCallbacks]: Parameters<RibbonCallbacks[K]> extends [] ? K : never;
}[keyof RibbonCallbacks];

/** What a tab's panel is given: the `Ribbon`'s properties as its state and its callbacks. */
export interface PanelProps {
  state: PanelState;
  actions: RibbonCallbacks;
}

/** A view other than the script, Page View or Speed View is shown: formatting is off. */
export function isOtherViewOpen(p: PanelState): boolean {
  return p.titlePageOpen || p.beatBoardOpen || p.indexCardsOpen || p.pageOverviewOpen;
}

/** The script itself is shown, neither in Speed View nor in Page View. */
export function isScriptShown(p: PanelState): boolean {
  return !isOtherViewOpen(p) && !p.speedView && !p.pageViewOpen;
}
