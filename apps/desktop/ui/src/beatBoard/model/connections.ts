/**
 * Connections between beats: making one without doubling an existing arrow, and where an arrow
 * meets the borders of the cards it joins.
 */

import type { NormalBeatBoard } from "../../model/boardRecords";
import { rectCenter, type BoardPoint, type BoardRect } from "../../model/boardRects";

/**
 * A connection from one beat to another. A beat is never joined to itself (the board comes back
 * unchanged without an id); an existing arrow in the same direction is returned, not doubled.
 */
export function connectBeats(
  board: NormalBeatBoard,
  from: string,
  to: string,
): { board: NormalBeatBoard; id: string | undefined } {
  if (from === to) return { board, id: undefined };
  const existing = board.connections.find((c) => c.from === from && c.to === to);
  if (existing) return { board, id: existing.id };
  const id = crypto.randomUUID();
  return { board: { ...board, connections: [...board.connections, { id, from, to }] }, id };
}

/** Where the line from the rectangle's centre towards `p` crosses its border. */
export function rectBorderPoint(r: BoardRect, p: BoardPoint): BoardPoint {
  const c = rectCenter(r);
  const dx = p.x - c.x;
  const dy = p.y - c.y;
  if (dx === 0 && dy === 0) return c;
  const sx = dx === 0 ? Infinity : r.width / 2 / Math.abs(dx);
  const sy = dy === 0 ? Infinity : r.height / 2 / Math.abs(dy);
  const s = Math.min(sx, sy);
  return { x: c.x + s * dx, y: c.y + s * dy };
}

/** The ends of an arrow between two cards: each on its card's border, facing the other card. */
export function connectionEndpoints(
  from: BoardRect,
  to: BoardRect,
): { start: BoardPoint; end: BoardPoint } {
  return {
    start: rectBorderPoint(from, rectCenter(to)),
    end: rectBorderPoint(to, rectCenter(from)),
  };
}
