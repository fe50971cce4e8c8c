// The state the ribbon shows, worked out from the App's document, workspace and caret.

import type { SelectionFormat } from "../../editor/commands/selectionFormat";
import type { BrevaneDocument } from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import { isBandEmpty, isDefaultMargins, marginsOf } from "../../model/pageBands";
import { openRevisionSet, revisionSetsOf } from "../../model/revisions";
import { collectScenes } from "../../model/sceneNumbers";
import { findLanguage, type LanguageRow } from "../../model/scriptLanguages";
import type { ThemeChoice } from "../../app/theme";
import { currentZoom, type WorkspaceState } from "../../app/workspaceState";
import type { RibbonState } from "./ribbonModel";
import { taggerShown } from "../../planning";

/** The target length when the document sets none. */
const defaultTargetPages = 30;

/** What the App knows that the ribbon shows. */
export interface RibbonSources {
  document: BrevaneDocument;
  workspace: WorkspaceState;
  activeType: ElementType;
  format: SelectionFormat;
  saving: boolean;
  exporting: boolean;
  theme: ThemeChoice;
  /** The languages whose dictionary is built in or installed, in catalogue order. */
  spellLanguages: readonly LanguageRow[];
  /** The live-session notice while this window is a guest, else null. */
  hostOnly: string | null;
  collaborating: boolean;
}

/** "Issue " and what the next issue carries, or null when there is nothing to issue. */
function issueLabelOf(document: BrevaneDocument): string | null {
  const revisions = document.project.settings.revisions;
  const open = openRevisionSet(revisions);
  if (open) return `Issue ${open.name}`;
  const issued = (document.project.issues?.length ?? 0) > 0;
  return !issued && revisionSetsOf(revisions).length === 0 ? "Issue Production Draft" : null;
}

/** True while the Navigator shows beside the script: the notes panel takes its place while open. */
export function navigatorShown(workspace: WorkspaceState): boolean {
  return workspace.view === "script" && workspace.navigatorOpen && !workspace.notesOpen;
}

/** The ribbon's state. */
export function ribbonStateOf(s: RibbonSources): RibbonState {
  const { project } = s.document;
  const { settings } = project;
  const { view } = s.workspace;
  const revisions = settings.revisions;
  const state: RibbonState = {
    activeType: s.activeType,
    format: s.format,
    saving: s.saving,
    exporting: s.exporting,
    pageSize: settings.page_size,
    titlePageOpen: view === "titlePage",
    beatBoardOpen: view === "beatBoard",
    indexCardsOpen: view === "indexCards",
    pageViewOpen: view === "pageView",
    pageOverviewOpen: view === "pageOverview",
    speedView: s.workspace.speedView,
    split: view === "script" ? (s.workspace.split?.direction ?? null) : null,
    outlineOpen: s.workspace.scenesPanel,
    notesOpen: s.workspace.notesOpen,
    navigatorOpen: navigatorShown(s.workspace),
    outlineBarOpen: s.workspace.outlineBar,
    outlineFlags: s.workspace.outlineFlags,
    taggerOpen: taggerShown(s.workspace),
    zoom: currentZoom(s.workspace),
    theme: s.theme,
    spellcheck: s.workspace.spellcheck,
    spellLanguage: findLanguage(settings.language).id,
    spellLanguages: s.spellLanguages,
    pageNumbers: settings.page_numbers === true,
    headerFooter: !isBandEmpty(settings.header) || !isBandEmpty(settings.footer),
    customMargins: !isDefaultMargins(marginsOf(settings)),
    scenes: collectScenes(project.elements, settings.auto_scene_numbers === true),
    outlineLayers: project.outline_layers ?? [],
    targetPages: settings.target_pages ?? defaultTargetPages,
    watermark: settings.watermark ?? "",
    revisionMode: revisions?.mode === true,
    hostOnly: s.hostOnly,
    revisionShown: revisions?.shown ?? "all",
    revisionPasses: revisionSetsOf(revisions),
    issueLabel: issueLabelOf(s.document),
    pagesLocked: project.elements.some((element) => (element.page_locks?.length ?? 0) > 0),
    collaborating: s.collaborating,
  };
  if (revisions?.shown_pass != null) state.revisionShownPass = revisions.shown_pass;
  return state;
}
