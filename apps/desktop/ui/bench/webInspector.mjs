// A client of the desktop window's remote inspector, for developer tools that look inside the
// real web view. WebKitGTK serves it when the program starts with WEBKIT_INSPECTOR_HTTP_SERVER
// set to an address: one WebSocket per inspectable page, over which the page's own inspector
// target is reached through the Target domain. The socket is spoken by hand: a sampling profile
// comes back as one message of tens of megabytes, beyond what Node's WebSocket accepts.

import { randomBytes } from "node:crypto";
import { createServer, connect as connectTcp } from "node:net";

/** A free loopback port, for WEBKIT_INSPECTOR_HTTP_SERVER. */
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/** Text frames of a WebSocket at `path` on the loopback `port`: `send(text)`, `onText`, `close()`. */
function webSocket(port, path) {
  return new Promise((resolve, reject) => {
    const socket = connectTcp(port, "127.0.0.1");
    const api = {
      onText: () => {},
      send(text) {
        const data = Buffer.from(text);
        const mask = randomBytes(4);
        const length = data.length;
        const header =
          length < 126
            ? Buffer.from([0x81, 0x80 | length])
            : length < 65536
              ? Buffer.from([0x81, 0x80 | 126, length >> 8, length & 255])
              : Buffer.concat([Buffer.from([0x81, 0x80 | 127]), bigEndian64(length)]);
        for (let i = 0; i < length; i++) data[i] ^= mask[i & 3];
        socket.write(Buffer.concat([header, mask, data]));
      },
      close: () => socket.end(),
    };
    let chunks = [];
    let buffered = 0;
    let needed = 0;
    let open = false;
    let parts = [];
    socket.on("connect", () => {
      const key = randomBytes(16).toString("base64");
      socket.write(
        `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\n` +
          `Connection: Upgrade\r\nSec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`,
      );
    });
    socket.on("data", (chunk) => {
      chunks.push(chunk);
      buffered += chunk.length;
      // A long message arrives in many chunks: join them once it is all there.
      if (buffered < needed) return;
      let buffer = Buffer.concat(chunks);
      chunks = [];
      if (!open) {
        const end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return void chunks.push(buffer);
        const head = buffer.subarray(0, end).toString();
        if (!head.startsWith("HTTP/1.1 101")) return reject(new Error(head.split("\r\n")[0]));
        open = true;
        buffer = buffer.subarray(end + 4);
        resolve(api);
      }
      for (;;) {
        const header = frameHeader(buffer);
        if (!header || buffer.length < header.at + header.length) {
          needed = header ? header.at + header.length : buffer.length + 1;
          chunks = [buffer];
          buffered = buffer.length;
          return;
        }
        const { at, length } = header;
        const [first] = buffer;
        const payload = buffer.subarray(at, at + length);
        buffer = buffer.subarray(at + length);
        if ((first & 0x0f) === 8) return void socket.end();
        if ((first & 0x0f) > 2) continue;
        parts.push(payload);
        if (first & 0x80) {
          const text = Buffer.concat(parts).toString();
          parts = [];
          // After the caller has had the socket: the first messages come with the handshake.
          setImmediate(() => api.onText(text));
        }
      }
    });
    socket.on("error", reject);
  });
}

/** Where a frame's payload starts and how long it is; null while its header is incomplete. */
function frameHeader(buffer) {
  if (buffer.length < 2) return null;
  const short = buffer[1] & 0x7f;
  if (short < 126) return { at: 2, length: short };
  if (short === 126) return buffer.length < 4 ? null : { at: 4, length: buffer.readUInt16BE(2) };
  return buffer.length < 10 ? null : { at: 10, length: Number(buffer.readBigUInt64BE(2)) };
}

function bigEndian64(n) {
  const bytes = Buffer.alloc(8);
  bytes.writeBigUInt64BE(BigInt(n));
  return bytes;
}

/**
 * The inspector of the first page served on `port`: `send(method, params)` answers the page's
 * reply, `events` collects every event the page sends, `close()` ends the connection.
 */
export async function inspectPage(port) {
  const socket = await webSocket(port, "/socket/1/1/WebPage");
  const waiting = new Map();
  const events = [];
  let outer = 0;
  let inner = 0;
  let targetId = null;
  let found;
  const target = new Promise((resolve) => (found = resolve));
  socket.onText = (text) => {
    const message = JSON.parse(text);
    if (message.method === "Target.targetCreated" && message.params.targetInfo.type === "page") {
      targetId = message.params.targetInfo.targetId;
      found();
    } else if (message.method === "Target.dispatchMessageFromTarget") {
      const reply = JSON.parse(message.params.message);
      if (waiting.has(reply.id)) {
        waiting.get(reply.id)(reply);
        waiting.delete(reply.id);
      } else events.push(reply);
    }
  };
  await target;
  const send = (method, params = {}) =>
    new Promise((resolve, reject) => {
      const id = ++inner;
      waiting.set(id, (reply) =>
        reply.error
          ? reject(new Error(`${method}: ${reply.error.message}`))
          : resolve(reply.result),
      );
      const message = JSON.stringify({ id, method, params });
      socket.send(
        JSON.stringify({
          id: ++outer,
          method: "Target.sendMessageToTarget",
          params: { targetId, message },
        }),
      );
    });
  return { send, events, close: () => socket.close() };
}
