// The views of the editor screen other than the script. A view without content of its own shows
// its empty state.

import { notAvailableText } from "../ribbon/ribbonActions";
import { viewLabel } from "../../icons/viewLabels";
import type { WorkspaceView } from "../../app/workspaceState";

/** Each view's workspace element's class. */
const viewClasses: Record<Exclude<WorkspaceView, "script">, string> = {
  titlePage: "workspace--title-page",
  beatBoard: "workspace--beat-board",
  indexCards: "workspace--index-cards",
  pageView: "workspace--page-spread",
  pageOverview: "workspace--page-view",
};

/** The workspace element of a view other than the script, with its empty state. */
export function OtherView({ view, onBack }: { view: WorkspaceView; onBack: () => void }) {
  if (view === "script") return null;
  return (
    <main className={`workspace ${viewClasses[view]}`}>
      <div className="workspace-empty">
        <p>{notAvailableText(viewLabel(view))}</p>
        <button type="button" className="dialog-button" onClick={onBack}>
          Back to the Script
        </button>
      </div>
    </main>
  );
}
