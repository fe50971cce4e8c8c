/**
 * The keys of the focused board (never of its fields): undo and redo, selecting, duplicating,
 * zooming, fitting, deleting, editing in place, new beats and nudging.
 */

import type { NormalBeatBoard } from "../model/boardRecords";
import type { BoardCommands } from "./boardMenus";
import { gridStep, zoomStep } from "./boardView";

interface BoardKeyContext {
  board: NormalBeatBoard;
  selection: readonly string[];
  snapToGrid: boolean;
  commands: BoardCommands;
  onUndo: () => void;
  onRedo: () => void;
  zoomBy: (factor: number) => void;
  holdSpace: () => void;
  escape: () => void;
  nudge: (dx: number, dy: number) => void;
}

/** True when the target is a field that keeps its own keys. */
export function inField(target: EventTarget | null): boolean {
  return (
    target instanceof Element &&
    !!target.closest("input, textarea, select, [contenteditable='true']")
  );
}

interface KeyInput {
  key: string;
  code: string;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  repeat: boolean;
}

/** Runs the key's command; true when the key was the board's. */
export function boardKey(e: KeyInput, ctx: BoardKeyContext): boolean {
  const { commands, selection, board } = ctx;
  const ctrl = e.ctrlKey || e.metaKey;
  const key = ctrl && key1(e.key);
  if (e.key === " " && !ctrl) {
    if (!e.repeat) ctx.holdSpace();
  } else if (key === "z") {
    if (e.shiftKey) ctx.onRedo();
    else ctx.onUndo();
  } else if (key === "y") ctx.onRedo();
  else if (key === "a") commands.selectAllBeats();
  else if (key === "d") commands.duplicate(selection);
  else if (key === "=" || key === "+") ctx.zoomBy(zoomStep);
  else if (key === "-") ctx.zoomBy(1 / zoomStep);
  else if (key === "0") commands.zoomTo100();
  else if (ctrl) return false;
  else if (e.shiftKey && e.code === "Digit1") commands.fit();
  else if (e.shiftKey && e.code === "Digit0") commands.zoomTo100();
  else if (e.key === "Delete" || e.key === "Backspace") commands.deleteIds(selection);
  else if (e.key === "Escape") ctx.escape();
  else if ((e.key === "Enter" || e.key === "F2") && selection.length === 1) {
    const id = selection[0]!;
    if (board.beats.some((b) => b.id === id)) commands.edit(id, "title");
    else if (board.groups.some((g) => g.id === id)) commands.edit(id, "name");
    else return false;
  } else if (e.key === "Enter" && selection.length === 0) commands.newBeatAt();
  else if (e.key.startsWith("Arrow") && selection.length > 0) {
    const step = ctx.snapToGrid ? gridStep : e.shiftKey ? 10 : 1;
    const dx = e.key === "ArrowLeft" ? -step : e.key === "ArrowRight" ? step : 0;
    const dy = e.key === "ArrowUp" ? -step : e.key === "ArrowDown" ? step : 0;
    ctx.nudge(dx, dy);
  } else return false;
  return true;
}

function key1(key: string): string {
  return key.length === 1 ? key.toLowerCase() : key;
}
