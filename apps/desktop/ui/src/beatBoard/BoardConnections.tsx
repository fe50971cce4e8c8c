/**
 * The connections between beats as one SVG layer: a line with an arrowhead for each, a wide
 * invisible hit line, the label pills, and the connection being drawn.
 */

import { memo } from "react";
import type { BeatConnection } from "../model/document";
import { connectionEndpoints, rectBorderPoint } from "./model/connections";
import type { BoardPoint, BoardRect } from "../model/boardRects";

export interface DrawnConnection {
  from: BoardRect;
  point: BoardPoint;
  target?: BoardRect;
}

interface BoardConnectionsProps {
  connections: readonly BeatConnection[];
  rectOf: (id: string) => BoardRect | undefined;
  selected: ReadonlySet<string>;
  /** Beats matching the filter, or nothing while no filter is active. */
  matching: ReadonlySet<string> | null;
  drawing: DrawnConnection | null;
}

function BoardConnectionsView(props: BoardConnectionsProps) {
  const { connections, rectOf, selected, matching, drawing } = props;
  const lines = connections.flatMap((c) => {
    const from = rectOf(c.from);
    const to = rectOf(c.to);
    if (!from || !to) return [];
    const { start, end } = connectionEndpoints(from, to);
    const dimmed = matching !== null && !(matching.has(c.from) && matching.has(c.to));
    return [{ c, start, end, dimmed, isSelected: selected.has(c.id) }];
  });
  let drawn: { start: BoardPoint; end: BoardPoint } | null = null;
  if (drawing) {
    drawn = drawing.target
      ? connectionEndpoints(drawing.from, drawing.target)
      : { start: rectBorderPoint(drawing.from, drawing.point), end: drawing.point };
  }
  return (
    <>
      <svg className="board-connections" width="1" height="1" aria-hidden="true">
        <defs>
          <marker
            id="board-arrow"
            viewBox="0 0 10 10"
            refX="9"
            refY="5"
            markerWidth="7"
            markerHeight="7"
            orient="auto"
          >
            <path d="M0 0L10 5L0 10z" className="board-arrow" />
          </marker>
          <marker
            id="board-arrow-selected"
            viewBox="0 0 10 10"
            refX="9"
            refY="5"
            markerWidth="7"
            markerHeight="7"
            orient="auto"
          >
            <path d="M0 0L10 5L0 10z" className="board-arrow board-arrow--selected" />
          </marker>
        </defs>
        {lines.map(({ c, start, end, dimmed, isSelected }) => (
          <g key={c.id} className={dimmed ? "board-connection is-dimmed" : "board-connection"}>
            <line
              className={
                isSelected ? "board-connection__line is-selected" : "board-connection__line"
              }
              x1={start.x}
              y1={start.y}
              x2={end.x}
              y2={end.y}
              markerEnd={isSelected ? "url(#board-arrow-selected)" : "url(#board-arrow)"}
            />
            <line
              className="board-connection__hit"
              data-item-id={c.id}
              data-item-kind="connection"
              x1={start.x}
              y1={start.y}
              x2={end.x}
              y2={end.y}
            />
          </g>
        ))}
        {drawn && (
          <line
            className="board-connection__drawn"
            x1={drawn.start.x}
            y1={drawn.start.y}
            x2={drawn.end.x}
            y2={drawn.end.y}
          />
        )}
      </svg>
      {lines
        .filter(({ c }) => typeof c.label === "string" && c.label !== "")
        .map(({ c, start, end, dimmed }) => (
          <span
            key={c.id}
            className={dimmed ? "board-connection__label is-dimmed" : "board-connection__label"}
            data-item-id={c.id}
            data-item-kind="connection"
            style={{ left: (start.x + end.x) / 2, top: (start.y + end.y) / 2 }}
          >
            {c.label as string}
          </span>
        ))}
    </>
  );
}

export const BoardConnections = memo(BoardConnectionsView);
