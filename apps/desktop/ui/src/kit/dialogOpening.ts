/**
 * What the frame does each time a dialog opens. The kit cannot reach the host window, so the
 * shell hands its action in at start-up: in the desktop window it takes down a tooltip the web
 * view would otherwise leave drawn over the new box until the pointer moves.
 */
let opened: () => void = () => {};

/** Sets the action run whenever a dialog opens (the last call wins). */
export function whenDialogOpens(action: () => void): void {
  opened = action;
}

/** Runs the frame's action for a dialog that has just opened. */
export function dialogOpened(): void {
  opened();
}
