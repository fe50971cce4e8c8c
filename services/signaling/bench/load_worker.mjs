// One of the cluster benchmark's client processes: it holds a share of the rooms (a host and
// two guests each, all three in this process so that one clock times every signal), and on the
// parent's word runs a phase and answers the relay times it saw. Rooms are spread over the
// instances so that a room's guests sit on other instances than its host.

import { performance } from "node:perf_hooks";
import { WebSocket } from "ws";

const guestsPerRoom = 2;
let rooms = [];

function connect(url) {
  const socket = new WebSocket(url);
  const client = { socket, onMessage: null };
  let first;
  const ready = new Promise((done, fail) => {
    first = done;
    socket.once("error", fail);
  });
  socket.on("message", (data) => {
    const message = JSON.parse(data.toString());
    if (first) {
      const deliver = first;
      first = null;
      deliver(message);
    } else client.onMessage?.(message);
  });
  return { client, ready };
}

async function openRoom(urls, index) {
  const spread = (offset) => urls[(index + offset) % urls.length];
  const host = connect(`${spread(0)}/v1/host?v=1`);
  const { code } = await host.ready;
  const guests = [];
  for (let g = 1; g <= guestsPerRoom; g++) {
    const guest = connect(`${spread(g)}/v1/join/${encodeURIComponent(code)}?v=1`);
    await guest.ready;
    guests.push(guest.client);
  }
  // Each guest's id at the host, learnt from its first signal.
  const ids = await Promise.all(
    guests.map(
      (guest, g) =>
        new Promise((done) => {
          guest.socket.send(JSON.stringify({ type: "signal", data: { kind: "request", g } }));
          const previous = host.client.onMessage;
          host.client.onMessage = (message) => {
            if (message.data?.g === g) done(message.from);
            else previous?.(message);
          };
        }),
    ),
  );
  return { host: host.client, guests, ids };
}

/** Every guest sends `count` signals `gapMs` apart and its host answers each: relay times. */
async function phase(count, gapMs) {
  const times = [];
  let expected = rooms.length * guestsPerRoom * count * 2;
  let finish;
  const finished = new Promise((done) => (finish = done));
  const lost = {};
  const arrive = (message) => {
    // Anything but a signal (a guest gone, a refusal) means a signal that will not come.
    if (message.type === "signal") times.push(performance.now() - message.data.t);
    else lost[message.type] = (lost[message.type] ?? 0) + 1;
    if (--expected === 0) finish();
  };
  const start = performance.now();
  for (const room of rooms) {
    room.host.onMessage = (message) => {
      arrive(message);
      if (message.type !== "signal") return;
      const to = message.from;
      const data = { kind: "ice", t: performance.now() };
      room.host.socket.send(JSON.stringify({ type: "signal", data, to }));
    };
    for (const guest of room.guests) guest.onMessage = arrive;
  }
  // At a rhythm the rooms take turns, in a hundred slices of the gap; in a burst all send at once.
  const slices = gapMs > 0 ? 100 : 1;
  const send = (guest) =>
    guest.socket.send(
      JSON.stringify({ type: "signal", data: { kind: "ice", t: performance.now() } }),
    );
  for (let n = 0; n < count; n++)
    for (let slice = 0; slice < slices; slice++) {
      for (let r = slice; r < rooms.length; r += slices) rooms[r].guests.forEach(send);
      if (gapMs > 0) await new Promise((done) => setTimeout(done, gapMs / slices));
    }
  // Bounded: what has not come 15 s after the last signal went out is not waited for.
  await Promise.race([finished, new Promise((done) => setTimeout(done, 15_000))]);
  return { times, lost, missing: expected, elapsedMs: performance.now() - start };
}

process.on("message", async (order) => {
  if (order.open) {
    const { urls, count, first } = order.open;
    const batch = 50;
    for (let i = 0; i < count; i += batch) {
      const size = Math.min(batch, count - i);
      const opened = Array.from({ length: size }, (_, k) => openRoom(urls, first + i + k));
      rooms.push(...(await Promise.all(opened)));
    }
    process.send({ opened: rooms.length });
  } else if (order.phase) {
    process.send({ phase: await phase(order.phase.count, order.phase.gapMs) });
  } else if (order.close) {
    for (const room of rooms)
      for (const client of [room.host, ...room.guests]) client.socket.terminate();
    rooms = [];
    process.send({ closed: true });
  }
});
process.on("disconnect", () => process.exit(0));
