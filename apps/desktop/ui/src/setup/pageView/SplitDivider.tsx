/**
 * The draggable divider between the two panes of the split script view. The ratio is the first
 * pane's share of the space; dragging, a double-click and the arrow, Home and End keys change it.
 */

import type { KeyboardEvent, PointerEvent } from "react";

/** Props of `SplitDivider`. */
interface SplitDividerProps {
  /** "vertical" between side-by-side panes, "horizontal" between stacked ones. */
  direction: "vertical" | "horizontal";
  ratio: number;
  onRatio: (ratio: number) => void;
}

/** `ratio` kept within 0.2 to 0.8. */
export function clampSplitRatio(ratio: number): number {
  return Math.min(0.8, Math.max(0.2, ratio));
}

/** The ratio a key sets, or null for a key the divider leaves alone. */
export function ratioForKey(
  direction: SplitDividerProps["direction"],
  ratio: number,
  key: string,
  shift: boolean,
): number | null {
  const step = shift ? 0.1 : 0.02;
  const [less, more] =
    direction === "vertical" ? ["ArrowLeft", "ArrowRight"] : ["ArrowUp", "ArrowDown"];
  if (key === less) return clampSplitRatio(ratio - step);
  if (key === more) return clampSplitRatio(ratio + step);
  if (key === "Home") return 0.2;
  if (key === "End") return 0.8;
  return null;
}

/** The divider. */
export function SplitDivider({ direction, ratio, onRatio }: SplitDividerProps) {
  const vertical = direction === "vertical";
  const onPointerDown = (event: PointerEvent<HTMLDivElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture(event.pointerId);
  };
  const onPointerMove = (event: PointerEvent<HTMLDivElement>) => {
    const divider = event.currentTarget;
    if (!divider.hasPointerCapture(event.pointerId)) return;
    const parent = divider.parentElement?.getBoundingClientRect();
    if (!parent) return;
    const next = vertical
      ? (event.clientX - parent.left) / parent.width
      : (event.clientY - parent.top) / parent.height;
    if (Number.isFinite(next)) onRatio(clampSplitRatio(next));
  };
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const next = ratioForKey(direction, ratio, event.key, event.shiftKey);
    if (next === null) return;
    event.preventDefault();
    onRatio(next);
  };
  return (
    <div
      className={`split-divider split-divider--${direction}`}
      role="separator"
      tabIndex={0}
      aria-orientation={vertical ? "vertical" : "horizontal"}
      aria-label="Resize the panes"
      aria-valuemin={20}
      aria-valuemax={80}
      aria-valuenow={Math.round(clampSplitRatio(ratio) * 100)}
      title="Drag to resize the panes (double-click to share the space evenly)"
      onPointerDown={onPointerDown}
      onPointerMove={onPointerMove}
      onDoubleClick={() => onRatio(0.5)}
      onKeyDown={onKeyDown}
    />
  );
}
