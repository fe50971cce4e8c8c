import type { ReactNode } from "react";
import type { PageNumberPosition } from "../../model/settings";

interface PageSketchProps {
  width: number;
  height: number;
  /** The page number as printed, drawn at `position`; none draws no number. */
  number?: string | null;
  position?: PageNumberPosition;
  caption?: string;
  children?: ReactNode;
}

/** A miniature page with faint text lines, and its page number where it prints. */
export function PageSketch({
  width,
  height,
  number,
  position,
  caption,
  children,
}: PageSketchProps) {
  const page = (
    <div className="page-sketch" style={{ width, height }}>
      {number && (
        <span className="page-sketch__number" data-position={position ?? "top_right"}>
          {number}
        </span>
      )}
      {children}
    </div>
  );
  if (!caption) return page;
  return (
    <figure className="page-setup__figure">
      {page}
      <figcaption>{caption}</figcaption>
    </figure>
  );
}
