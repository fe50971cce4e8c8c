/**
 * A small drawing of a template's shape for the structures dialog: its steps at their default
 * sizes and the lines that join them, scaled into the dialog's preview box.
 */

import { layoutSteps, hubRect } from "./model/layouts";
import { boundingRect, rectCenter, type BoardRect } from "../model/boardRects";
import { defaultStepSize, type StructureTemplate } from "./model/templates";
import { safeBoardColor } from "./boardColor";

/** The preview's step rectangles, the bounding box (with the unit square at 0, 0) and the scale. */
function previewLayout(template: StructureTemplate): {
  rects: BoardRect[];
  bounds: BoardRect;
  scale: number;
} {
  const sizes = template.steps.map((step) => defaultStepSize(template, step));
  let rects = layoutSteps(template, { x: 0, y: 0 }, sizes);
  if (template.layout === "arc") rects = rects.map((r) => ({ ...r, y: r.y + 40 }));
  const bounds = boundingRect([...rects, { x: 0, y: 0, width: 1, height: 1 }])!;
  const h = template.layout === "circle" ? 240 : 170;
  return { rects, bounds, scale: Math.min(520 / bounds.width, h / bounds.height) };
}

export function StructurePreview({ template }: { template: StructureTemplate }) {
  const { rects, bounds, scale } = previewLayout(template);
  const centres = rects.map(rectCenter);
  let line: string | null = null;
  let ring: { cx: number; cy: number; r: number } | null = null;
  let hub: BoardRect | null = null;
  if (template.layout === "circle" && centres.length > 0) {
    const cx = centres.reduce((s, c) => s + c.x, 0) / centres.length;
    const cy = centres.reduce((s, c) => s + c.y, 0) / centres.length;
    ring = { cx, cy, r: Math.hypot(centres[0]!.x - cx, centres[0]!.y - cy) };
    if (template.hub) hub = hubRect({ x: cx, y: cy }, rects);
  } else if (template.layout === "arc") {
    line = rects.map((r) => `${r.x + r.width / 2},${r.y - 26}`).join(" ");
  } else if (template.layout === "column") {
    line = centres.map((c) => `${c.x},${c.y}`).join(" ");
  }
  const numbered = template.steps.length > 9;
  // Parts are placed in fractions of the drawing, so that a column narrower than the drawing's
  // full size shrinks it whole rather than cutting off its right end.
  const place = (r: BoardRect) => ({
    left: `${((r.x - bounds.x) / bounds.width) * 100}%`,
    top: `${((r.y - bounds.y) / bounds.height) * 100}%`,
    width: `${(r.width / bounds.width) * 100}%`,
    height: `${(r.height / bounds.height) * 100}%`,
  });
  return (
    <div
      className="structure-preview"
      style={{
        maxWidth: bounds.width * scale,
        aspectRatio: `${bounds.width} / ${bounds.height}`,
      }}
      aria-hidden="true"
    >
      <svg
        className="structure-preview__lines"
        viewBox={`${bounds.x} ${bounds.y} ${bounds.width} ${bounds.height}`}
      >
        {ring && <circle cx={ring.cx} cy={ring.cy} r={ring.r} vectorEffect="non-scaling-stroke" />}
        {line && <polyline points={line} vectorEffect="non-scaling-stroke" />}
      </svg>
      {hub && template.hub && (
        <div className="structure-preview__hub" style={place(hub)}>
          {template.hub.placeholder}
        </div>
      )}
      {template.steps.map((step, i) => {
        const r = rects[i]!;
        return (
          <div
            key={step.id}
            className="structure-preview__step"
            title={step.name}
            ref={(el) => {
              const color = safeBoardColor(step.color);
              if (el && color) el.style.setProperty("--beat-c", color);
            }}
            style={place(r)}
          >
            {numbered ? i + 1 : step.name}
          </div>
        );
      })}
    </div>
  );
}
