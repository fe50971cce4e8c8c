// The workspace's own state: which view fills the editor screen, the scenes panel, speed view
// and the zoom of each view. Pure transitions, so the rules can be tested without
// rendering; `App` keeps the state and applies them. The one dialog slot is the application
// state's `openDialog`.

/** The six views of the editor screen. */
export type WorkspaceView =
  "script" | "titlePage" | "beatBoard" | "indexCards" | "pageView" | "pageOverview";

/** The workspace state; a restart returns to `initialWorkspace`. */
export interface WorkspaceState {
  view: WorkspaceView;
  scenesPanel: boolean;
  speedView: boolean;
  scriptZoom: number;
  overviewZoom: number;
  pageViewZoom: number;
  /** Set when the script is shown on purpose; the editor takes the focus once it shows. */
  focusOnArrival: boolean;
}

export const initialWorkspace: WorkspaceState = {
  view: "script",
  scenesPanel: true,
  speedView: false,
  scriptZoom: 1,
  overviewZoom: 0.5,
  pageViewZoom: 0.75,
  focusOnArrival: false,
};

/** The zoom steps, ascending. */
export const zoomSteps: readonly number[] = [0.25, 0.33, 0.5, 0.75, 0.9, 1, 1.1, 1.25, 1.5, 2];

/** The first step above `zoom` (direction > 0) or the last below it, or `zoom` at the ends. */
export function nextZoomStep(zoom: number, direction: number): number {
  if (direction > 0) return zoomSteps.find((step) => step > zoom + 0.001) ?? zoom;
  return [...zoomSteps].reverse().find((step) => step < zoom - 0.001) ?? zoom;
}

/** Shows the script and marks that the editor should take the focus. */
export function showScript(state: WorkspaceState): WorkspaceState {
  return { ...state, view: "script", focusOnArrival: true };
}

/** A view toggle: back to the script when `view` is current, else to `view`. */
export function toggleView(state: WorkspaceState, view: WorkspaceView): WorkspaceState {
  return state.view === view ? showScript(state) : { ...state, view };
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
  return { ...state, view: "script", focusOnArrival: false };
}
