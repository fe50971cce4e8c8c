// Drives the co-writing transport in a real browser: the host opens a room and a peer link for
// each guest that asks; a guest joins a code and answers the host's offer. What happens is kept
// on window.collab for the test to read.
import { openPeerLink } from "../../../src/collab/peerLink";
import { hostRoom, joinRoom } from "./signalingRoom.js";

const state = { code: null, open: false, received: [], closes: [], errors: [] };

// A page without WebRTC of its own (the desktop window) sets window.collabConnections first.
function link(initiator, iceServers, sendSignal) {
  return openPeerLink(
    {
      initiator,
      iceServers,
      onSignal: sendSignal,
      onOpen: () => (state.open = true),
      onMessage: (message) => state.received.push(message),
      onClose: (reason) => state.closes.push(reason),
    },
    window.collabConnections,
  );
}

const keepError = (message) => state.errors.push(message);

/** Becomes the host of a new room; resolves with its code. */
async function host(endpoint) {
  const opened = (iceServers, sendSignal) => (state.link = link(true, iceServers, sendSignal));
  state.code = await hostRoom(endpoint, opened, keepError);
  return state.code;
}

/** Joins `code` as a guest and lets the host's offer in. */
function guest(endpoint, code) {
  const opened = (iceServers, sendSignal) => (state.link = link(false, iceServers, sendSignal));
  joinRoom(endpoint, code, opened, keepError);
}

/** A text of `length` UTF-16 units with ASCII, accents, quotes and surrogate pairs. */
function sample(length) {
  const parts = ["abc ", "é", '"', "\\", "😀", "\n", "INT. HOUSE - DAY "];
  let text = "";
  for (let i = 0; text.length < length; i++) text += parts[(i * 7 + (i >> 3)) % parts.length];
  return text.slice(0, length);
}

/** Sends one message whose `text` is `sample(length)`, then a short one after it. */
function sendSample(length) {
  state.link.send({ type: "sample", text: sample(length) });
  state.link.send({ type: "done" });
}

/** Null until the message after the sample arrived; then whether each sample equals `sample(length)`. */
function samples(length) {
  if (!state.received.some((message) => message.type === "done")) return null;
  const expected = sample(length);
  return state.received
    .filter((message) => message.type === "sample")
    .map((message) => message.text === expected);
}

/** Resolves with the wall-clock time at which the next sample of `length` arrives whole. */
function nextSampleAt(length) {
  const seen = state.received.length;
  return new Promise((resolve) => {
    const poll = () => {
      const arrived = state.received.slice(seen).find((message) => message.type === "sample");
      if (arrived && arrived.text.length === length)
        resolve(performance.timeOrigin + performance.now());
      else setTimeout(poll, 1);
    };
    poll();
  });
}

/** Wall-clock time, comparable between the two pages of one browser. */
const wallClock = () => performance.timeOrigin + performance.now();

/**
 * The benchmark's peer: the browser's own data channel between two connections in this page,
 * carrying the same text in the same 16000-unit pieces under the same 4 MiB / 1 MiB flow
 * control, joined by plain concatenation. Resolves with the milliseconds it took.
 */
async function rawChannelTransfer(length) {
  const text = sample(length);
  const a = new RTCPeerConnection();
  const b = new RTCPeerConnection();
  a.onicecandidate = (event) => event.candidate && b.addIceCandidate(event.candidate);
  b.onicecandidate = (event) => event.candidate && a.addIceCandidate(event.candidate);
  const sending = a.createDataChannel("raw", { ordered: true });
  const received = new Promise((resolve) => {
    b.ondatachannel = ({ channel }) => {
      let got = "";
      channel.onmessage = (event) => {
        got += event.data;
        if (got.length === length) resolve(wallClock());
      };
    };
  });
  const opened = new Promise((resolve) => (sending.onopen = resolve));
  await a.setLocalDescription(await a.createOffer());
  await b.setRemoteDescription(a.localDescription);
  await b.setLocalDescription(await b.createAnswer());
  await a.setRemoteDescription(b.localDescription);
  await opened;
  sending.bufferedAmountLowThreshold = 1024 * 1024;
  const start = wallClock();
  let offset = 0;
  const pump = () => {
    while (offset < text.length && sending.bufferedAmount < 4 * 1024 * 1024) {
      sending.send(text.slice(offset, offset + 16000));
      offset += 16000;
    }
  };
  sending.onbufferedamountlow = pump;
  pump();
  const end = await received;
  a.close();
  b.close();
  return end - start;
}

window.collab = {
  state,
  host,
  guest,
  sendSample,
  samples,
  nextSampleAt,
  wallClock,
  rawChannelTransfer,
};
