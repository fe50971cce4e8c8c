// The views of the editor screen other than the script, and the toolbar that switches views,
// panels and the zoom. A view without content of its own shows its empty state.

import { viewLabel } from "../viewLabels";
import type { WorkspaceState, WorkspaceView } from "./workspaceState";
import { zoomLabel } from "./statusCounts";

/** Each view's workspace element's class and its empty-state text. */
const views: Record<Exclude<WorkspaceView, "script">, { className: string; empty: string }> = {
  titlePage: {
    className: "workspace--title-page",
    empty: "The title page editor is not available yet.",
  },
  beatBoard: {
    className: "workspace--beat-board",
    empty: "The Beat Board is not available yet.",
  },
  indexCards: {
    className: "workspace--index-cards",
    empty: "The index cards are not available yet.",
  },
  pageView: {
    className: "workspace--page-spread",
    empty: "The page view is not available yet.",
  },
  pageOverview: {
    className: "workspace--page-view",
    empty: "The page overview is not available yet.",
  },
};

/** The workspace element of a view other than the script, with its empty state. */
export function OtherView({ view, onBack }: { view: WorkspaceView; onBack: () => void }) {
  if (view === "script") return null;
  const { className, empty } = views[view];
  return (
    <main className={`workspace ${className}`}>
      <div className="workspace-empty">
        <p>{empty}</p>
        <button type="button" className="dialog-button" onClick={onBack}>
          Back to the Script
        </button>
      </div>
    </main>
  );
}

/** Props of `ViewControls`. */
export interface ViewControlsProps {
  workspace: WorkspaceState;
  zoom: number;
  onToggleView: (view: Exclude<WorkspaceView, "script">) => void;
  onToggleScenes: () => void;
  onToggleSpeedView: () => void;
  onZoomStep: (direction: 1 | -1) => void;
}

/** The view toggles, the Scenes panel and speed view toggles and the zoom control of the current view. */
export function ViewControls(props: ViewControlsProps) {
  const { workspace } = props;
  return (
    <div className="view-controls" role="group" aria-label="View">
      {(Object.keys(views) as (keyof typeof views)[]).map((view) => (
        <button
          key={view}
          type="button"
          aria-pressed={workspace.view === view}
          onClick={() => props.onToggleView(view)}
        >
          {viewLabel(view)}
        </button>
      ))}
      <button type="button" aria-pressed={workspace.scenesPanel} onClick={props.onToggleScenes}>
        Scenes
      </button>
      <button type="button" aria-pressed={workspace.speedView} onClick={props.onToggleSpeedView}>
        Speed View
      </button>
      <span className="zoom-control">
        <button type="button" aria-label="Zoom out" onClick={() => props.onZoomStep(-1)}>
          −
        </button>
        <span className="zoom-control__value">{zoomLabel(props.zoom)}</span>
        <button type="button" aria-label="Zoom in" onClick={() => props.onZoomStep(1)}>
          +
        </button>
      </span>
    </div>
  );
}
