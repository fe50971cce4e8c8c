/**
 * The shape lines of placed structures on the world layer, under the groups. They ignore the
 * pointer, except the wide invisible grip along a circle's ring, which starts a ring drag on the
 * circle's hub.
 */

import { memo, useMemo } from "react";
import type { BeatGroup } from "../model/document";
import type { BoardRect } from "../model/boardRects";
import { structureLines, type ShapeArrow } from "./structureLines";

interface StructureLinesProps {
  groups: readonly BeatGroup[];
  /** Drag previews by group id. */
  rects: ReadonlyMap<string, BoardRect> | null;
}

const chevron = "M-9 -7L3 0L-9 7";
const ringHint = "Drag to make the circle bigger or smaller";

function Arrows({ arrows }: { arrows: readonly ShapeArrow[] }) {
  return arrows.map((a, i) => (
    <path
      key={i}
      className="board-shape__arrow"
      d={chevron}
      transform={`translate(${a.x} ${a.y}) rotate(${a.angle})`}
    />
  ));
}

function StructureLinesView({ groups, rects }: StructureLinesProps) {
  const lines = useMemo(
    () => structureLines(groups, (g) => rects?.get(g.id) ?? g),
    [groups, rects],
  );
  if (lines.length === 0) return null;
  return (
    <svg className="board-shape" width={1} height={1} aria-hidden="true">
      {lines.map((line) =>
        line.kind === "ring" ? (
          <g key={line.instance}>
            <circle
              className="board-shape__line"
              cx={line.centre.x}
              cy={line.centre.y}
              r={line.radius}
            />
            <circle
              className="board-shape__grip"
              cx={line.centre.x}
              cy={line.centre.y}
              r={line.radius}
              data-item-id={line.hub}
              data-item-kind="group"
              data-handle="ring"
            >
              <title>{ringHint}</title>
            </circle>
            <Arrows arrows={line.arrows} />
          </g>
        ) : (
          <g key={line.instance}>
            <polyline
              className="board-shape__line"
              points={line.points.map((p) => `${p.x},${p.y}`).join(" ")}
            />
            {line.dots &&
              line.points.map((p, i) => (
                <circle key={i} className="board-shape__dot" cx={p.x} cy={p.y} r={5} />
              ))}
            <Arrows arrows={line.arrows} />
          </g>
        ),
      )}
    </svg>
  );
}

export const StructureLines = memo(StructureLinesView);
