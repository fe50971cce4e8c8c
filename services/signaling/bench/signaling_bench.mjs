// The signaling service with 500 rooms of one host and two guests each: its resident memory,
// and the time a guest's signal takes to reach its host (sequential round trips, median).
// Beside it, a bare relay on the same `ws` package (bench_server.mjs "peer") doing the same.
// Then the load over several instances (cluster_bench.mjs).
// Usage (from services/signaling, after `npm run build`): node bench/signaling_bench.mjs

import { fork } from "node:child_process";
import { cpus } from "node:os";
import { fileURLToPath } from "node:url";
import { WebSocket } from "ws";

const rooms = 500;
const guestsPerRoom = 2;
const relays = 2000;
const helper = fileURLToPath(new URL("./bench_server.mjs", import.meta.url));

/** A client socket whose next message can be awaited. */
function connect(url) {
  const socket = new WebSocket(url);
  const inbox = [];
  let waiting = null;
  socket.on("message", (data) => {
    const message = JSON.parse(data.toString());
    if (waiting) {
      const deliver = waiting;
      waiting = null;
      deliver(message);
    } else inbox.push(message);
  });
  return {
    socket,
    next: () =>
      inbox.length > 0 ? Promise.resolve(inbox.shift()) : new Promise((done) => (waiting = done)),
  };
}

const ask = (child, question) =>
  new Promise((done) => {
    const answer = (message) => {
      if (question in message) {
        child.off("message", answer);
        done(message[question]);
      }
    };
    child.on("message", answer);
    if (question !== "port") child.send(question);
  });

async function measure(kind) {
  const child = fork(helper, [kind], { execArgv: ["--expose-gc"] });
  const base = `ws://127.0.0.1:${await ask(child, "port")}`;
  const clients = [];
  const pairs = [];
  for (let i = 0; i < rooms; i++) {
    const host = connect(`${base}/v1/host?v=1`);
    const { code } = await host.next();
    clients.push(host);
    for (let g = 0; g < guestsPerRoom; g++) {
      const guest = connect(`${base}/v1/join/${encodeURIComponent(code)}?v=1`);
      await guest.next();
      clients.push(guest);
      if (g === 0) pairs.push({ host, guest });
    }
  }
  const rss = await ask(child, "rss");
  const times = [];
  const signal = JSON.stringify({
    type: "signal",
    data: { kind: "ice", candidate: { candidate: "x" } },
  });
  for (let i = 0; i < relays; i++) {
    const { host, guest } = pairs[i % pairs.length];
    const start = performance.now();
    guest.socket.send(signal);
    await host.next();
    times.push(performance.now() - start);
  }
  for (const client of clients) client.socket.terminate();
  child.disconnect();
  times.sort((a, b) => a - b);
  return {
    rss: rss / (1024 * 1024),
    median: times[Math.floor(times.length / 2)],
  };
}

const ours = await measure("ours");
const peer = await measure("peer");
console.log(
  `cpu: ${cpus()[0]?.model ?? "unknown"}, ${cpus().length} threads; node ${process.version}`,
);
console.log(`${rooms} rooms x ${guestsPerRoom} guests, resident memory (target 100 MB):`);
console.log(`  signaling service: ${ours.rss.toFixed(1)} MB`);
console.log(`  bare ws relay:     ${peer.rss.toFixed(1)} MB`);
console.log(`a guest's signal to its host, ${relays} in turn (target 5 ms):`);
console.log(`  signaling service: ${ours.median.toFixed(3)} ms median`);
console.log(`  bare ws relay:     ${peer.median.toFixed(3)} ms median`);

// The same service over one and four instances, in memory and through Redis.
console.log();
await import("./cluster_bench.mjs");
