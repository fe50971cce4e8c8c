/**
 * The marks a drag leaves on the world layer: the alignment guides (one screen pixel wide at any
 * zoom) and the marquee rectangle.
 */

import type { BoardRect } from "../model/boardRects";
import type { AlignmentGuide } from "./model/snapping";

interface BoardDragMarksProps {
  guides: readonly AlignmentGuide[];
  marquee: BoardRect | null;
  zoom: number;
}

export function BoardDragMarks({ guides, marquee, zoom }: BoardDragMarksProps) {
  return (
    <>
      {guides.map((g, i) => (
        <span
          key={i}
          className="beat-board__guide"
          style={
            g.axis === "x"
              ? { left: g.position, top: g.from, width: 1 / zoom, height: g.to - g.from }
              : { left: g.from, top: g.position, width: g.to - g.from, height: 1 / zoom }
          }
        />
      ))}
      {marquee && (
        <span
          className="beat-board__marquee"
          style={{
            left: marquee.x,
            top: marquee.y,
            width: marquee.width,
            height: marquee.height,
          }}
        />
      )}
    </>
  );
}
