// The frame's rules around the Tagger: when it shows, how the ribbon toggles it, which category
// quick tagging may use, and the status texts of its actions.

import type { Breakdown } from "../../model/document";
import { isCategoryInForce } from "../tagger/breakdownScenes";
import type { WorkspaceState } from "../../app/workspaceState";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

export const selectWordsFirstText = "Select the words to tag in the script first.";
export const chooseCategoryText = `Choose a category in the Tagger; ${shortcutKeys("quickTag")} then tags with the same one.`;

/** True while the Tagger shows beside the script; the notes panel takes its place while open. */
export function taggerShown(workspace: WorkspaceState): boolean {
  return workspace.view === "script" && workspace.taggerOpen && !workspace.notesOpen;
}

/** Opens the Tagger (closing the notes panel, showing the script) or closes it. */
export function toggleTagger(workspace: WorkspaceState): WorkspaceState {
  if (taggerShown(workspace)) return { ...workspace, taggerOpen: false };
  return { ...workspace, taggerOpen: true, notesOpen: false, view: "script" };
}

/** The remembered quick-tag category while it is in force; otherwise it is forgotten. */
export function quickTagCategory(remembered: string | null, breakdown: Breakdown): string | null {
  return remembered !== null && isCategoryInForce(breakdown, remembered) ? remembered : null;
}

const places = (n: number) => `${n} ${n === 1 ? "place" : "places"}`;

/** The status after tagging every mention of an item. */
export function everyMentionText(added: number): string {
  return added === 0
    ? "Every mention is already tagged."
    : `Tagged ${added} more ${added === 1 ? "place" : "places"}.`;
}

/** The status after accepting a suggestion. */
export function acceptedSuggestionText(word: string, added: number): string {
  return `Tagged ${word} in ${places(added)}.`;
}
