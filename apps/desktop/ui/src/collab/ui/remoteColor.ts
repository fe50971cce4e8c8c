/**
 * Collaborator colours reach the page only as the custom property `--remote-color`, set through
 * `style.setProperty` after the "#rrggbb" check, never as markup or a style text.
 */

import { useSyncExternalStore } from "react";
import { safeColor } from "../../model/presenceIdentity";
import type { CollabSession, SessionSnapshot } from "../sessionTypes";

/** A ref callback that gives its element `--remote-color` (or `property`) of `color`. */
export function remoteColor(color: string, property = "--remote-color") {
  return (element: HTMLElement | null) => {
    element?.style.setProperty(property, safeColor(color));
  };
}

/** The session's snapshot; the component draws again whenever it is replaced. */
export function useSessionSnapshot(session: CollabSession): SessionSnapshot {
  return useSyncExternalStore(session.subscribe, session.getSnapshot);
}
