// The frame's one update manager: created once per run, asking the Save changes? question
// before a restart, started only in the desktop host and stopped with the frame.

import { useEffect, useState } from "react";

import { hostAvailable } from "../../app/host";
import type { DocumentFlows } from "../../app/documentFlows";
import { updateCommands } from "./updateCommands";
import { UpdateManager } from "./updateManager";

/**
 * Whether the program may go on to `action` now: unsaved changes are saved or discarded after
 * the Save changes? question; false when the writer cancels.
 */
export function settleBeforeAction(flows: DocumentFlows, action: "update"): Promise<boolean> {
  return flows.confirmLeave(action);
}

export function useUpdateManager(flows: DocumentFlows): UpdateManager {
  const [manager] = useState(() => new UpdateManager(updateCommands()));
  useEffect(() => manager.setSettle(() => settleBeforeAction(flows, "update")), [manager, flows]);
  useEffect(() => (hostAvailable() ? manager.start() : undefined), [manager]);
  return manager;
}
