// The transport page's driver (tests/browser/collab/collab.js) for the desktop window: its peer
// links are the program's native ones, reached through the window's bridge.
import { desktopPeerConnections } from "../../src/collab/desktopPeer";
import { invoke, listen } from "../../src/app/host";
import "../../tests/browser/collab/collab.js";

window.collabConnections = desktopPeerConnections({ invoke, listen });
