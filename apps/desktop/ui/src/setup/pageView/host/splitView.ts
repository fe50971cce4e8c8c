// The split script view's rules: the Split buttons open, turn and close the second pane, and
// they always leave the script view showing.

import { showScript, type ScriptSplit, type WorkspaceState } from "../../../app/workspaceState";

/** The second pane's choices, in the order its select lists them. */
export const secondPaneChoices: readonly { value: ScriptSplit["pane"]; label: string }[] = [
  { value: "script", label: "Script" },
  { value: "speed", label: "Speed View" },
  { value: "pages", label: "Page Overview" },
];

/**
 * A Split button: the same direction in the script view closes the split; otherwise the split
 * takes that direction, keeping its pane and ratio when it was open, and the script shows.
 */
export function toggleSplit(
  state: WorkspaceState,
  direction: ScriptSplit["direction"],
): WorkspaceState {
  const { split } = state;
  if (split?.direction === direction && state.view === "script") return { ...state, split: null };
  const next: WorkspaceState = {
    ...state,
    split: split ? { ...split, direction } : { direction, ratio: 0.5, pane: "script" },
  };
  return next.view === "script" ? next : showScript(next);
}
