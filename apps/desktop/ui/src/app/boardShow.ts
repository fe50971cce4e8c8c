/**
 * Beats another view asked the Beat Board to show: the request switches to the board and waits
 * until the board is open to take it, so a view that is not mounted yet still gets its beats
 * selected and in view.
 */

import type { WorkspaceState } from "./workspaceState";

let waiting: readonly string[] | null = null;
const listeners = new Set<() => void>();

/** Switches to the Beat Board, which then selects `ids` and fits the view to them. */
export function showBeatsOnBoard(
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void,
  ids: readonly string[],
): void {
  waiting = [...ids];
  updateWorkspace((current) =>
    current.view === "beatBoard" ? current : { ...current, view: "beatBoard" },
  );
  for (const listener of listeners) listener();
}

/** The waiting request, taken once; null when there is none. */
export function takeBeatsToShow(): readonly string[] | null {
  const ids = waiting;
  waiting = null;
  return ids;
}

/** Calls `listener` on every request; answers the function that stops it. */
export function onBeatsToShow(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
