import { boardIconPaths } from "./boardIcons";
import type { IconShape, IconTable } from "./iconShapes";
import { ribbonIconPaths } from "./ribbonIcons";

// Icons are stroked line drawings in the current text colour, so they take the colour, hover and
// disabled looks of the control around them. They are decorative: the control holding one
// carries the accessible name.

/** Props of `RibbonIcon` and `BoardIcon`. */
interface IconProps {
  /** The icon's name in its set; an unknown name draws an empty square. */
  name: string;
  /** Drawn width and height in pixels. */
  size?: number;
}

/** An icon of the ribbon set, 20 pixels unless `size` says otherwise. */
export function RibbonIcon({ name, size = 20 }: IconProps) {
  return (
    <IconDrawing
      shapes={lookUp(ribbonIconPaths, name)}
      size={size}
      className="ribbon-icon"
      strokeWidth={1.6}
    />
  );
}

/** An icon of the board set, 16 pixels unless `size` says otherwise. */
export function BoardIcon({ name, size = 16 }: IconProps) {
  return (
    <IconDrawing
      shapes={lookUp(boardIconPaths, name)}
      size={size}
      className="board-icon"
      strokeWidth={1.7}
    />
  );
}

function lookUp(table: IconTable, name: string): readonly IconShape[] {
  return Object.hasOwn(table, name) ? (table[name] as readonly IconShape[]) : [];
}

interface IconDrawingProps {
  shapes: readonly IconShape[];
  size: number;
  className: string;
  strokeWidth: number;
}

// The 24-unit drawing is scaled to `size`, so the stroke width scales with it.
function IconDrawing({ shapes, size, className, strokeWidth }: IconDrawingProps) {
  return (
    <svg
      className={className}
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={strokeWidth}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {shapes.map((shape, index) => drawShape(shape, index))}
    </svg>
  );
}

function drawShape(shape: IconShape, key: number) {
  switch (shape.kind) {
    case "path":
      return <path key={key} d={shape.d} strokeDasharray={shape.dash} />;
    case "rect":
      return (
        <rect
          key={key}
          x={shape.x}
          y={shape.y}
          width={shape.width}
          height={shape.height}
          rx={shape.radius || undefined}
          strokeDasharray={shape.dash}
        />
      );
    case "circle":
      return <circle key={key} cx={shape.cx} cy={shape.cy} r={shape.r} />;
  }
}
