// The caret's element type and format as the editor reports them, held outside the App's state:
// the ribbon subscribes to them, so a caret move renders the ribbon alone.

import { emptySelectionFormat, type SelectionFormat } from "../../editor/commands/selectionFormat";
import type { ElementType } from "../../model/elementTypes";

/** What the editor reported last. */
interface CaretState {
  activeType: ElementType;
  format: SelectionFormat;
}

/** The reports with their listeners, in the shape `useSyncExternalStore` takes. */
export interface CaretReports {
  get: () => CaretState;
  subscribe: (listener: () => void) => () => void;
  setType: (type: ElementType) => void;
  setFormat: (format: SelectionFormat) => void;
}

/** Fresh reports: a scene heading with no formatting, until the editor reports. */
export function caretReports(): CaretReports {
  let now: CaretState = { activeType: "scene_heading", format: emptySelectionFormat };
  const listeners = new Set<() => void>();
  const change = (next: CaretState) => {
    now = next;
    for (const listener of [...listeners]) listener();
  };
  return {
    get: () => now,
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    // The editor reports the type after every transaction; an unchanged one wakes nobody.
    setType: (type) => {
      if (type !== now.activeType) change({ ...now, activeType: type });
    },
    setFormat: (format) => change({ ...now, format }),
  };
}
