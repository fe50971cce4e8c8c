import { desktopPeerConnections } from "../collab/desktopPeer";
import { openPeerLink, type PeerConnectionFactory } from "../collab/peerLink";
import type { OpenSignaling } from "../collab/hostRoom";
import type { OpenPeer } from "../collab/sessionTypes";
import { openSignalingSocket, type SignalingSocket } from "../collab/signalingSocket";
import { callHost, hostAvailable, hostSignalingEndpoint, listen } from "./host";

// The same page runs inside the desktop program and, as a fallback, in a plain browser. The
// difference is asked for at each decision rather than once at start-up: tests and the web
// fallback may add or remove the host object while the page runs.

/**
 * True when the desktop shell's script interface (the object it puts on the window for command
 * calls) is present, so that files, the library, recovery, printing and updates are available.
 */
export function isDesktopHost(): boolean {
  return hostAvailable();
}

let nativeConnections: PeerConnectionFactory | null = null;

/**
 * Opens a live session's peer link: over the desktop program's native links inside it (its web
 * view has no WebRTC), else over the browser's own connections.
 */
export const openSessionPeer: OpenPeer = (options) => {
  if (!isDesktopHost()) return openPeerLink(options);
  nativeConnections ??= desktopPeerConnections({ invoke: callHost, listen });
  return openPeerLink(options, nativeConnections);
};

/**
 * Opens a connection to the signaling service: inside the desktop program at the origin its
 * security policy admits (a test build may be pointed at another one when it starts), else at
 * the built-in one.
 */
export const openSessionSignaling: OpenSignaling = (options, onMessage) => {
  const endpoint = hostSignalingEndpoint();
  if (endpoint === null) return openSignalingSocket(options, onMessage);
  return openSignalingSocket(options, onMessage, {
    endpoint,
    createSocket: (url) => new WebSocket(url) as unknown as SignalingSocket,
  });
};
