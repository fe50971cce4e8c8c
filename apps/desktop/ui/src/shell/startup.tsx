import { createRoot, type Root } from "react-dom/client";
import { App } from "./app/App";
import { watchTooltipControls, whenTooltipMustGo } from "../kit/tooltipTakedown";
import { currentWindow } from "../app/host";
import { warmEditorWhenIdle } from "./opening/editorWarmup";
import { idleAfterPaint } from "../editor/idleAfterPaint";
import { applyStoredTheme } from "../app/theme";
import { preloadFeatures } from "../kit/lazyFeature";

/** The one start-up failure: the page has no element with the id "root". */
const missingRootMessage = "Brevane root element was not found";

/**
 * Starts the user interface in `doc`: puts the stored theme on the page before anything renders,
 * then mounts the `App` into the element with the id "root". Throws `missingRootMessage`, having
 * rendered nothing, when that element is missing. Everything else starts from the `App`. Once
 * the first frame is painted and the page is idle, the features the Home screen does not show are
 * fetched and the editor is warmed for the first open.
 */
export function startApp(doc: Document = document): Root {
  applyStoredTheme(doc);
  // A control's tooltip would otherwise stay drawn over a new dialog or menu, or after its
  // control went away, until the pointer moves.
  whenTooltipMustGo(
    () =>
      void currentWindow()
        ?.hideTooltip()
        .catch(() => {}),
  );
  const container = doc.getElementById("root");
  if (!container) throw new Error(missingRootMessage);
  watchTooltipControls(doc);
  const root = createRoot(container);
  root.render(<App />);
  warmEditorWhenIdle();
  idleAfterPaint(preloadFeatures);
  return root;
}
