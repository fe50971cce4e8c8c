// A server for the benchmarks, in a process of its own so that its memory is its own:
// `ours` is the signaling service, `instance` one instance as the program runs it (settings as
// JSON in the next argument, Redis among them), `peer` a bare relay on the same `ws` package
// that pairs hosts and guests and forwards their frames without reading them. It tells its port
// over IPC and answers "rss" with its resident size after a garbage collection.

import { createServer } from "node:http";
import { fileURLToPath } from "node:url";
import { WebSocketServer } from "ws";

const kind = process.argv[2];
const server = createServer();
const unlimited = { perMinute: 1e9, burst: 1e9 };

if (kind === "ours") {
  const { attachSignaling } = await import(
    fileURLToPath(new URL("../dist/services/signaling/src/server.js", import.meta.url))
  );
  attachSignaling(server, {
    roomLimit: unlimited,
    joinLimit: unlimited,
    maxConnectionsPerAddress: 1e9,
    maxUnfinishedPerAddress: 1e9,
    maxUnfinished: 1e9,
    log: () => {},
  });
} else if (kind === "instance") {
  const { startInstance } = await import(
    fileURLToPath(new URL("../dist/services/signaling/src/instance.js", import.meta.url))
  );
  const settings = JSON.parse(process.argv[3]);
  const limits = { roomLimit: unlimited, joinLimit: unlimited, messageLimit: unlimited };
  // Only an instance given up or writing back would tell of trouble under the load.
  const log = (line) => /^(gave up|wrote back)/.test(line) && console.error(`instance: ${line}`);
  const service = {
    ...limits,
    maxConnectionsPerAddress: 1e9,
    maxUnfinishedPerAddress: 1e9,
    maxUnfinished: 1e9,
    log,
  };
  const instance = await startInstance({ host: "127.0.0.1", port: 0, ...settings, service });
  process.send({ port: instance.server.address().port });
} else {
  const rooms = new Map();
  let next = 0;
  const sockets = new WebSocketServer({ server });
  sockets.on("connection", (socket, request) => {
    const path = request.url ?? "";
    if (path.startsWith("/v1/host")) {
      const room = { host: socket, guests: new Map() };
      const code = String(++next);
      rooms.set(code, room);
      socket.send(JSON.stringify({ type: "room", code, expires: 0, iceServers: [] }));
      socket.on("message", (data) => {
        const message = JSON.parse(data.toString());
        room.guests.get(message.to)?.send(JSON.stringify({ type: "signal", data: message.data }));
      });
      socket.on("close", () => rooms.delete(code));
    } else {
      const room = rooms.get(decodeURIComponent(path.slice("/v1/join/".length).split("?")[0]));
      if (!room) return socket.close();
      const id = String(++next);
      room.guests.set(id, socket);
      socket.send(JSON.stringify({ type: "joined", iceServers: [] }));
      socket.on("message", (data) => {
        const message = JSON.parse(data.toString());
        room.host.send(JSON.stringify({ type: "signal", from: id, data: message.data }));
      });
      socket.on("close", () => room.guests.delete(id));
    }
  });
}

if (kind !== "instance")
  server.listen(0, "127.0.0.1", () => process.send({ port: server.address().port }));
process.on("message", (message) => {
  if (message === "rss") {
    globalThis.gc?.();
    process.send({ rss: process.memoryUsage().rss });
  }
});
process.on("disconnect", () => process.exit(0));
