/**
 * Opening a script runs the whole editor path (conversion, plugins, pagination, the page view's
 * drawing) for the first time, and a script engine compiles each function on its first call: on
 * the first open that compiling is a large part of the script time, and the engine's first
 * styling and layout of screenplay text (the faces, the text shaping) adds to it.
 * `warmEditorWhenIdle` runs that path once on a small script of its own, laid out out of sight, in
 * an idle period while the home screen shows, so that the writer's first open finds it warm.
 * Nothing of it is ever painted: it is built, laid out and removed in one task.
 */

import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { idleAfterPaint } from "../../editor/idleAfterPaint";
import { ScriptEditor } from "../../editor/ScriptEditor";
import { newElement, type ScreenplayElement } from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import { scriptContentOf } from "../../model/scriptContent";

// Long enough for a few pages, so that page gaps, speeches split across a break and the
// continuation marks are drawn as in a real script.
const sceneTypes: readonly [ElementType, string][] = [
  ["scene_heading", "INT. HALL - NIGHT"],
  ["action", "A long room lit by one lamp. Rain against the tall windows, wind in the chimney."],
  ["character", "MARA"],
  ["parenthetical", "(quietly)"],
  ["dialogue", "We should have left before the road flooded. Now nobody gets out until morning."],
  ["character", "TOM"],
  ["dialogue", "Then we wait. It is not the first long night in this house."],
  ["transition", "CUT TO:"],
];

/** A few pages of every common element type, under fresh ids. */
function warmupScript(): ScreenplayElement[] {
  const elements: ScreenplayElement[] = [];
  for (let scene = 0; scene < 12; scene += 1) {
    for (const [type, text] of sceneTypes) elements.push(newElement(type, text));
  }
  return elements;
}

/** Builds and lays out the editor on the warm-up script out of sight, then removes it. */
export function warmEditor(): void {
  const outside = document.createElement("div");
  outside.style.cssText = "position: fixed; left: -20000px; top: 0; width: 1000px";
  outside.style.visibility = "hidden";
  outside.setAttribute("aria-hidden", "true");
  const page = outside.appendChild(document.createElement("div"));
  page.className = "screenplay-page";
  document.body.append(outside);
  const root = createRoot(page, { onUncaughtError: warmupFailed });
  try {
    flushSync(() =>
      root.render(<ScriptEditor content={scriptContentOf({ elements: warmupScript() })} />),
    );
    page.getBoundingClientRect();
  } finally {
    root.unmount();
    outside.remove();
  }
}

/** Warms the editor once the page has painted and is idle (see `idleAfterPaint`). */
export function warmEditorWhenIdle(): void {
  idleAfterPaint(() => {
    try {
      warmEditor();
    } catch (error) {
      warmupFailed(error);
    }
  });
}

// Only a head start is lost: the first open builds the editor as it always does.
function warmupFailed(error: unknown): void {
  console.warn("editor warm-up failed", error);
}
