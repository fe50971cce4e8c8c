// The co-writing benchmark's peer: plain ProseMirror with prosemirror-collab, its steps relayed
// over the same signaling service and peer link as the application's, with the host as the one
// authority (it confirms its own steps at once and a guest's when they fit its version) and no
// session, checks or plug-ins of ours. window.collabPeer.host(endpoint, texts) answers the room's
// code (with `texts`, one paragraph each, the host's document goes to the guest whole, as JSON,
// once the link opens); window.collabPeer.guest(endpoint, code) joins it; `open` turns true once
// the link is up, and `shown` holds the time the guest painted the host's document.
import { collab, getVersion, receiveTransaction, sendableSteps } from "prosemirror-collab";
import { baseKeymap } from "prosemirror-commands";
import { keymap } from "prosemirror-keymap";
import { Schema } from "prosemirror-model";
import { EditorState } from "prosemirror-state";
import { Step } from "prosemirror-transform";
import { EditorView } from "prosemirror-view";
import "prosemirror-view/style/prosemirror.css";
import { openPeerLink } from "../../src/collab/peerLink";
import { hostRoom, joinRoom } from "../../tests/browser/collab/signalingRoom.js";

const schema = new Schema({
  nodes: {
    doc: { content: "paragraph+" },
    paragraph: { content: "text*", toDOM: () => ["p", 0] },
    text: {},
  },
});

const page = { open: false, shown: null, host, guest };
const clock = () => performance.timeOrigin + performance.now();
window.collabPeer = page;

let view = null;
let link = null;
let inFlight = false;

const paragraphs = (texts) =>
  schema.node(
    "doc",
    null,
    texts.map((text) => schema.node("paragraph", null, text ? [schema.text(text)] : [])),
  );
const stateOf = (doc, clientID, version = 0) =>
  EditorState.create({ doc, plugins: [keymap(baseKeymap), collab({ clientID, version })] });

function mountEditor(clientID, onChange, texts = ["Start."]) {
  const mount = document.getElementById("editor");
  mount.style.cssText = "width: 6in; margin: 1in auto; font: 12pt/12pt monospace;";
  view = new EditorView(mount, {
    state: stateOf(paragraphs(texts), clientID),
    dispatchTransaction(tr) {
      view.updateState(view.state.apply(tr));
      onChange();
    },
  });
  view.focus();
}

const receive = (steps, clientIDs) =>
  view.dispatch(
    receiveTransaction(
      view.state,
      steps.map((json) => Step.fromJSON(schema, json)),
      clientIDs,
    ),
  );

/** The host confirms its own steps at once and sends them on. */
function hostChanged() {
  const sendable = sendableSteps(view.state);
  if (!sendable) return;
  const steps = sendable.steps.map((step) => step.toJSON());
  const clientIDs = steps.map(() => sendable.clientID);
  receive(steps, clientIDs);
  link?.send({ type: "confirmed", steps, clientIDs });
}

/** A guest sends its steps when none are in flight. */
function guestChanged() {
  const sendable = sendableSteps(view.state);
  if (!sendable || inFlight || !link) return;
  inFlight = true;
  link.send({
    type: "steps",
    version: sendable.version,
    steps: sendable.steps.map((step) => step.toJSON()),
    clientID: sendable.clientID,
  });
}

function peer(initiator, iceServers, sendSignal, onMessage, onOpen = () => {}) {
  return openPeerLink({
    initiator,
    iceServers,
    onSignal: sendSignal,
    onOpen: () => {
      page.open = true;
      onOpen();
    },
    onMessage,
    onClose: () => (page.open = false),
  });
}

function host(endpoint, texts) {
  mountEditor("host", hostChanged, texts);
  const welcome = () =>
    texts &&
    link.send({ type: "welcome", version: getVersion(view.state), doc: view.state.doc.toJSON() });
  return hostRoom(endpoint, (iceServers, sendSignal) => {
    link = peer(
      true,
      iceServers,
      sendSignal,
      (received) => {
        if (received.type !== "steps" || received.version !== getVersion(view.state)) return;
        const clientIDs = received.steps.map(() => received.clientID);
        receive(received.steps, clientIDs);
        link.send({ type: "confirmed", steps: received.steps, clientIDs });
      },
      welcome,
    );
    return link;
  });
}

function guest(endpoint, code) {
  mountEditor("guest", guestChanged);
  joinRoom(endpoint, code, (iceServers, sendSignal) => {
    link = peer(false, iceServers, sendSignal, (received) => {
      if (received.type === "welcome") {
        view.updateState(stateOf(schema.nodeFromJSON(received.doc), "guest", received.version));
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => (page.shown = clock());
          channel.port2.postMessage(null);
        });
        return;
      }
      if (received.type !== "confirmed") return;
      inFlight = false;
      receive(received.steps, received.clientIDs);
      guestChanged();
    });
    return link;
  });
}
