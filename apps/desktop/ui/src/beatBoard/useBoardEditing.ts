/**
 * Typing on the board: the pending new beat, the item edited in place, and the commits of
 * titles, descriptions and group names. The commit callbacks keep their identity across renders,
 * so that memoised cards are not drawn again.
 */

import { useRef, useState } from "react";
import { updateBeat, type NormalBeatBoard } from "../model/boardRecords";
import type { BoardPoint } from "../model/boardRects";
import type { CommitHow } from "./BeatFields";
import type { BoardEditing } from "./BoardWorld";
import {
  nextPendingAfter,
  pendingBeatAt,
  pendingRightOf,
  withPending,
  type Pending,
  type PendingOptions,
} from "./pendingBeat";

/** What the typing needs of the canvas, read afresh at every commit. */
interface EditingContext {
  board: NormalBeatBoard;
  snapToGrid: boolean;
  change: (f: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => void;
  setSelection: (ids: string[]) => void;
  focusViewport: () => void;
}

/** The pending beat, the in-place editing and their commits. */
export function useBoardEditing(context: EditingContext) {
  const [pending, setPending] = useState<Pending | null>(null);
  const [editing, setEditing] = useState<BoardEditing | null>(null);
  const { board, change, setSelection, focusViewport } = context;

  const startPending = (point: BoardPoint, options: PendingOptions) => {
    setSelection([]);
    setEditing(null);
    setPending(pendingBeatAt(board, point, options, context.snapToGrid));
  };

  const commitPending = (text: string, how: CommitHow) => {
    const now = pending;
    setPending(null);
    if (!now) return;
    if (!text) {
      focusViewport();
      return;
    }
    const made = { ...now, beat: { ...now.beat, title: text } };
    const connectionId = crypto.randomUUID();
    change((b) => withPending(b, made, connectionId));
    if (how === "tab") {
      setPending(nextPendingAfter(board, made, connectionId));
      return;
    }
    setSelection([made.beat.id]);
    focusViewport();
  };

  const onCommitTitle = (id: string, text: string, how: CommitHow) => {
    if (pending && id === pending.beat.id) {
      commitPending(text, how);
      return;
    }
    setEditing(null);
    const beat = board.beats.find((b) => b.id === id);
    if (!beat) return;
    if (text !== beat.title)
      change((b) => updateBeat(b, id, (x) => ({ ...x, title: text })), `title:${id}`);
    if (how === "tab") {
      setSelection([]);
      setPending(pendingRightOf(board, beat));
      return;
    }
    focusViewport();
  };

  const onCommitBody = (id: string, text: string) => {
    setEditing(null);
    const beat = board.beats.find((b) => b.id === id);
    if (beat && text !== (beat.body ?? "")) {
      change(
        (b) => ({
          ...b,
          beats: b.beats.map((x) => {
            if (x.id !== id) return x;
            const { body: _old, ...rest } = x;
            return text ? { ...rest, body: text } : rest;
          }),
        }),
        `body:${id}`,
      );
    }
    focusViewport();
  };

  const onCommitName = (id: string, text: string) => {
    setEditing(null);
    const group = board.groups.find((g) => g.id === id);
    if (group && text && text !== group.name) {
      change(
        (b) => ({ ...b, groups: b.groups.map((g) => (g.id === id ? { ...g, name: text } : g)) }),
        `name:${id}`,
      );
    }
    focusViewport();
  };

  const latest = useRef({ onCommitTitle, onCommitBody, onCommitName });
  latest.current = { onCommitTitle, onCommitBody, onCommitName };
  const [stable] = useState(() => ({
    onCommitTitle: (id: string, text: string, how: CommitHow) =>
      latest.current.onCommitTitle(id, text, how),
    onCommitBody: (id: string, text: string) => latest.current.onCommitBody(id, text),
    onCommitName: (id: string, text: string) => latest.current.onCommitName(id, text),
  }));

  return { pending, editing, setEditing, startPending, commits: stable };
}
