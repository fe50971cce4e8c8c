/**
 * The beat being typed before it is on the board: where a new one starts (centred on a point,
 * at a step's next free slot, or off other beats' corners), the board with it added, and where
 * the next one goes when the writer goes on with Tab.
 */

import type { Beat } from "../model/document";
import { freeBeatSpot } from "../model/beats";
import { newBeat, type NormalBeatBoard } from "../model/boardRecords";
import type { BoardPoint, BoardRect } from "../model/boardRects";
import { reflowStructures } from "./model/reflow";
import { snapValue } from "./model/snapping";
import { growGroupToFit, nextFreeSlot, structureStepAt } from "./model/stepGrid";
import { isStructureHub } from "./model/structureRefs";
import { gridStep } from "./boardView";

export interface Pending {
  beat: Beat;
  /** The structure step it goes into. */
  step?: string;
  /** The beat it is connected from. */
  from?: string;
}

export interface PendingOptions {
  from?: string;
  /** Inside a structure step, go to the step's next free slot. */
  inStep: boolean;
  /** The point is the new beat's corner rather than its centre. */
  corner?: boolean;
  slot?: BoardRect;
  step?: string;
}

function slotBeat(slot: BoardRect): Beat {
  return { ...newBeat({ x: slot.x, y: slot.y }), width: slot.width, height: 92 };
}

/** A new pending beat at the point. */
export function pendingBeatAt(
  board: NormalBeatBoard,
  point: BoardPoint,
  options: PendingOptions,
  snapToGrid: boolean,
): Pending {
  let slot = options.slot;
  let step = options.step;
  if (!slot && options.inStep) {
    const found = structureStepAt(board, point);
    if (found && !isStructureHub(found)) {
      slot = nextFreeSlot(board, found.id);
      step = found.id;
    }
  }
  if (slot) return { beat: slotBeat(slot), step, from: options.from };
  let corner = options.corner ? point : { x: point.x - 100, y: point.y - 46 };
  if (snapToGrid) corner = { x: snapValue(corner.x, gridStep), y: snapValue(corner.y, gridStep) };
  return { beat: newBeat(freeBeatSpot(board, corner)), from: options.from };
}

/** A connection with a known id, unless one already runs the same way. */
function withConnection(
  board: NormalBeatBoard,
  id: string,
  from: string,
  to: string,
): NormalBeatBoard {
  if (from === to || board.connections.some((c) => c.from === from && c.to === to)) return board;
  return { ...board, connections: [...board.connections, { id, from, to }] };
}

/** The board with the pending beat added: its step grown to hold it, its connection made. */
export function withPending(
  board: NormalBeatBoard,
  pending: Pending,
  connectionId?: string,
): NormalBeatBoard {
  let next: NormalBeatBoard = { ...board, beats: [...board.beats, pending.beat] };
  if (pending.step) next = growGroupToFit(next, pending.step, pending.beat);
  if (pending.from && connectionId) {
    next = withConnection(next, connectionId, pending.from, pending.beat.id);
  }
  return next;
}

/**
 * The pending beat after `made` was committed with Tab: the step's next free slot, or 40 units
 * right of it at the same y, off other beats' corners.
 */
export function nextPendingAfter(
  board: NormalBeatBoard,
  made: Pending,
  connectionId?: string,
): Pending {
  const after = withPending(board, made, connectionId);
  if (made.step) {
    const slot = nextFreeSlot(reflowStructures(board, after), made.step);
    if (slot) return { beat: slotBeat(slot), step: made.step };
  }
  const corner = { x: made.beat.x + made.beat.width + 40, y: made.beat.y };
  return { beat: newBeat(freeBeatSpot(after, corner)) };
}

/** The next pending beat after an existing beat's title was committed with Tab. */
export function pendingRightOf(board: NormalBeatBoard, beat: Beat): Pending {
  return { beat: newBeat(freeBeatSpot(board, { x: beat.x + beat.width + 40, y: beat.y })) };
}
