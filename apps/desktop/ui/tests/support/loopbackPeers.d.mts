// Types of loopbackPeers.mjs for the browser tests that import it.
import type { Browser } from "playwright-core";
import type { attachSignaling } from "../../../../../services/signaling/src/server";

export interface RunningSignaling {
  /** The service's ws://127.0.0.1:PORT address. */
  endpoint: string;
  close(): Promise<void>;
}

export function loadSignaling(module?: string): Promise<typeof attachSignaling>;
export function startSignaling(attach: typeof attachSignaling): Promise<RunningSignaling>;
export function launchPeerChromium(): Promise<Browser>;
