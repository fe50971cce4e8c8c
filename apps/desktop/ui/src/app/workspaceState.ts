// The workspace's own state: which view fills the editor screen, the scenes panel, speed view,
// spell checking, outline flags and the zoom of each view. Pure transitions, so the rules can be
// tested without rendering; `App` keeps the state and applies them. The one dialog slot is the
// application state's `openDialog`.

/** The six views of the editor screen. */
export type WorkspaceView =
  "script" | "titlePage" | "beatBoard" | "indexCards" | "pageView" | "pageOverview";

/** The workspace state; a restart returns to `initialWorkspace`. */
export interface WorkspaceState {
  view: WorkspaceView;
  scenesPanel: boolean;
  speedView: boolean;
  /** TovikCheck marks misspellings. */
  spellcheck: boolean;
  /** Outline items show as flags above the lines they start at. */
  outlineFlags: boolean;
  /** The Navigator is wanted beside the script. */
  navigatorOpen: boolean;
  /** The outline editor runs across the top of the script. */
  outlineBar: boolean;
  /** The notes panel is open beside the script (the Navigator hides meanwhile). */
  notesOpen: boolean;
  /** The note whose card takes the focus when the notes panel shows it. */
  noteFocusId: string | null;
  /** The Tagger is wanted beside the script (the notes panel takes its place while open). */
  taggerOpen: boolean;
  scriptZoom: number;
  overviewZoom: number;
  pageViewZoom: number;
  /** Set when the script is shown on purpose; the editor takes the focus once it shows. */
  focusOnArrival: boolean;
  /** An element to show in the script once it shows, instead of just taking the focus. */
  revealOnArrival: string | null;
  /** The script view's second pane, while the view is split. */
  split: ScriptSplit | null;
}

/** The split script view: the divider's direction, the first pane's share, the second pane. */
export interface ScriptSplit {
  direction: "vertical" | "horizontal";
  ratio: number;
  pane: "script" | "speed" | "pages";
}

export const initialWorkspace: WorkspaceState = {
  view: "script",
  scenesPanel: true,
  speedView: false,
  spellcheck: true,
  outlineFlags: true,
  navigatorOpen: false,
  outlineBar: false,
  notesOpen: false,
  noteFocusId: null,
  taggerOpen: false,
  scriptZoom: 1,
  overviewZoom: 0.5,
  pageViewZoom: 0.75,
  focusOnArrival: false,
  revealOnArrival: null,
  split: null,
};

export { nextZoomStep, zoomSteps } from "../kit/zoomSteps";

/** Shows the script and marks that the editor should take the focus. */
export function showScript(state: WorkspaceState): WorkspaceState {
  return { ...state, view: "script", focusOnArrival: true };
}

/** A view toggle: back to the script when `view` is current, else to `view`. */
export function toggleView(state: WorkspaceState, view: WorkspaceView): WorkspaceState {
  return state.view === view ? showScript(state) : { ...state, view };
}

/** Shows element `id` in the script: at once in the script view, else once the script shows. */
export function revealInScript(state: WorkspaceState, id: string): WorkspaceState {
  return { ...showScript(state), revealOnArrival: id };
}

/** In the script view flips speed view; elsewhere turns it on and shows the script. */
export function toggleSpeedView(state: WorkspaceState): WorkspaceState {
  if (state.view === "script")
    return { ...state, speedView: !state.speedView, focusOnArrival: true };
  return showScript({ ...state, speedView: true });
}

/** The zoom of the current view: the overview's, the page view's, else the script's. */
export function currentZoom(state: WorkspaceState): number {
  if (state.view === "pageOverview") return state.overviewZoom;
  if (state.view === "pageView") return state.pageViewZoom;
  return state.scriptZoom;
}

/** Sets the zoom of the current view. */
export function setCurrentZoom(state: WorkspaceState, zoom: number): WorkspaceState {
  if (state.view === "pageOverview") return { ...state, overviewZoom: zoom };
  if (state.view === "pageView") return { ...state, pageViewZoom: zoom };
  return { ...state, scriptZoom: zoom };
}

/** What a document load does to the workspace: the script view; the rest stays. */
export function afterLoad(state: WorkspaceState): WorkspaceState {
  return { ...state, view: "script", focusOnArrival: false, revealOnArrival: null };
}
