// A room of the signaling service as the pages that drive peer links by hand meet in it: the host
// opens a room and a peer link for each guest that asks to join; a guest joins a code, asks, and
// answers the host's offer. `openLink(iceServers, sendSignal)` makes each side's peer link.
import { openSignalingSocket } from "../../../src/collab/signalingSocket";

const transport = (endpoint) => ({ endpoint, createSocket: (url) => new WebSocket(url) });

/**
 * Opens a new room on `endpoint` and resolves with its code. Each guest's link is started at
 * once; messages other than the room and signals go to `onOther`.
 */
export function hostRoom(endpoint, openLink, onOther = () => {}) {
  let iceServers = [];
  const links = new Map();
  return new Promise((resolve) => {
    const signaling = openSignalingSocket(
      { role: "host" },
      (message) => {
        if (message.type === "room") {
          iceServers = message.iceServers;
          resolve(message.code);
        } else if (message.type === "signal" && message.data.kind === "request") {
          const link = openLink(iceServers, (signal) => signaling.signal(signal, message.from));
          links.set(message.from, link);
          link.start();
        } else if (message.type === "signal") {
          links.get(message.from)?.handleSignal(message.data);
        } else onOther(message);
      },
      transport(endpoint),
    );
  });
}

/** Joins `code` on `endpoint` as a guest and lets the host's offer in. */
export function joinRoom(endpoint, code, openLink, onOther = () => {}) {
  let iceServers = [];
  let link = null;
  const signaling = openSignalingSocket(
    { role: "guest", code, rejoin: false },
    (message) => {
      if (message.type === "joined") {
        iceServers = message.iceServers;
        signaling.signal({ kind: "request", name: "Guest", color: "", protocol: 1 });
      } else if (message.type === "signal") {
        if (!link && message.data.kind === "offer")
          link = openLink(iceServers, (signal) => signaling.signal(signal));
        link?.handleSignal(message.data);
      } else onOther(message);
    },
    transport(endpoint),
  );
}
