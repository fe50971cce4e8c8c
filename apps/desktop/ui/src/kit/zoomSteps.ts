// The zoom steps every zoomable view moves through, by the ribbon's buttons and by the wheel.

/** The zoom steps, ascending. */
export const zoomSteps: readonly number[] = [0.25, 0.33, 0.5, 0.75, 0.9, 1, 1.1, 1.25, 1.5, 2];

/** The first step above `zoom` (direction > 0) or the last below it, or `zoom` at the ends. */
export function nextZoomStep(zoom: number, direction: number): number {
  if (direction > 0) return zoomSteps.find((step) => step > zoom + 0.001) ?? zoom;
  return [...zoomSteps].reverse().find((step) => step < zoom - 0.001) ?? zoom;
}
