/**
 * What the planning handlers read and drive: the editor, the document, the outline page map and
 * the frame around them. Every handler reads them through these getters, never from a render.
 */

import type { Command } from "prosemirror-state";
import type { BrevaneDocument } from "../../model/document";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { StoredBoard } from "../../app/undo/useAppUndo";
import type { OutlinePageMap } from "../outline/outlinePageMap";

/** The part of the frame's board history the handlers use. */
export interface BoardHistory {
  /** Records the board before a change; changes with the same key within 1500 ms merge. */
  record(board: StoredBoard, key?: string | null): void;
  /** Marks an editor step taken on the board, so the board's Undo takes it back in order. */
  recordOther(): void;
  /** Drops the editor-step markers. */
  forgetOther(): void;
}

/** What the handlers read and drive. */
export interface PlanningHost {
  editor(): ScriptEditorHandle | null;
  /** The document as it is now. */
  document(): BrevaneDocument;
  updateDocument(change: (document: BrevaneDocument) => BrevaneDocument): void;
  /** The newest outline page map, or null while no outline view is shown. */
  outlineMap(): OutlinePageMap | null;
  history: BoardHistory;
  /** The workspace view ("script", "beatBoard", …). */
  view(): string;
  status(message: string): void;
  /** Shows the Beat Board with these beats in view. */
  showBeats(ids: readonly string[]): void;
  /** Opens the Navigator's Outline tab with the item in view. */
  openNavigatorAt(itemId: string): void;
  /** Shows the script with the caret on element `index`. */
  jumpToElement(index: number): void;
  /** Shows the script with element `id` revealed. */
  revealElement(id: string): void;
  /** The lane and page under a screen point of the board's outline editor. */
  laneAtPoint(x: number, y: number): { level: number; page: number } | null;
  setDropPreview(preview: { level: number; from: number; to: number; title: string } | null): void;
}

/** Runs an editor command on the script; false without an editor or when it does not apply. */
export function runCommand(host: Pick<PlanningHost, "editor">, command: Command): boolean {
  const view = host.editor()?.view();
  return view ? command(view.state, view.dispatch, view) : false;
}
