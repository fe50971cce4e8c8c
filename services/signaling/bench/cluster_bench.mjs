// The signaling service beyond one process: 2,000 rooms of one host and two guests each on one
// instance in memory, one instance with Redis and four instances with Redis (a room's guests on
// other instances than its host), then 6,000 rooms on the four. Each set first signals at a
// writer's rhythm (every guest once in 2 s, its host answering), then in a burst (every
// guest ten signals at once): relay time median/p95/p99, signals a second, memory a room and
// Redis commands a signal. Beside it, a bare relay on the same `ws` package does the same.
// Loopback only; it starts its own redis-server, needs nothing else, and stops itself.
// Usage (from services/signaling, after `npm run build`): node bench/cluster_bench.mjs

import { fork } from "node:child_process";
import { cpus } from "node:os";
import { fileURLToPath } from "node:url";
import { Redis } from "ioredis";

const { findProgram, RedisServer } = await import(
  fileURLToPath(new URL("../dist/services/signaling/tests/redisServer.js", import.meta.url))
);

const rooms = 2000;
const workers = 4;
const rhythm = { count: 4, gapMs: 2000 };
const burst = { count: 10, gapMs: 0 };
const serverEntry = fileURLToPath(new URL("./bench_server.mjs", import.meta.url));
const workerEntry = fileURLToPath(new URL("./load_worker.mjs", import.meta.url));
const children = new Set();

let redisServer = null;

/** Stops every process this benchmark started, at once. */
function stopAll(why) {
  if (why) console.log(`cluster benchmark: ${why}`);
  for (const child of children) child.kill("SIGKILL");
  void redisServer?.stop();
}
// Bounded: whatever happens, everything stops after ten minutes.
const deadline = setTimeout(() => {
  stopAll("stopped after 10 minutes");
  process.exit(1);
}, 600_000);
for (const signal of ["SIGINT", "SIGTERM"])
  process.on(signal, () => {
    stopAll(`stopped by ${signal}`);
    process.exit(1);
  });

function start(entry, args, execArgv = []) {
  const child = fork(entry, args, { execArgv });
  children.add(child);
  child.on("exit", () => children.delete(child));
  return child;
}

/** The child's answer under `key` (after sending `order`); fails should the child stop first. */
const ask = (child, order, key) =>
  new Promise((done, fail) => {
    const stopped = (code) => fail(new Error(`a benchmark process stopped (exit ${code})`));
    const answer = (message) => {
      if (key in message) {
        child.off("message", answer);
        child.off("exit", stopped);
        done(message[key]);
      }
    };
    child.on("message", answer);
    child.once("exit", stopped);
    if (order) child.send(order);
  });

function percentiles(times) {
  times.sort((a, b) => a - b);
  const at = (share) => times[Math.min(times.length - 1, Math.floor(times.length * share))];
  return { median: at(0.5), p95: at(0.95), p99: at(0.99) };
}

async function commandCount(redis) {
  if (!redis) return 0;
  const stats = await redis.info("commandstats");
  let calls = 0;
  for (const match of stats.matchAll(/calls=(\d+)/g)) calls += Number(match[1]);
  return calls;
}

async function phaseOver(loads, phase, redis) {
  const before = await commandCount(redis);
  const results = await Promise.all(loads.map((load) => ask(load, { phase }, "phase")));
  const commands = (await commandCount(redis)) - before;
  const times = results.flatMap((result) => result.times);
  const elapsed = Math.max(...results.map((result) => result.elapsedMs));
  const lost = {};
  for (const result of results)
    for (const [type, count] of Object.entries(result.lost)) lost[type] = (lost[type] ?? 0) + count;
  return {
    ...percentiles(times),
    perSecond: (times.length / elapsed) * 1000,
    commands: commands / times.length,
    missing: results.reduce((sum, result) => sum + result.missing, 0),
    lost,
  };
}

/** One set: `instances` servers of `kind`, `roomCount` rooms over them. */
async function measure(label, kind, instances, roomCount, redis) {
  if (redis) await redis.flushall();
  const servers = Array.from({ length: instances }, () =>
    start(serverEntry, kind === "peer" ? ["peer"] : ["instance", JSON.stringify(kind)], [
      "--expose-gc",
    ]),
  );
  const urls = [];
  for (const server of servers) urls.push(`ws://127.0.0.1:${await ask(server, null, "port")}`);
  const rssBefore = await Promise.all(servers.map((server) => ask(server, "rss", "rss")));
  const loads = Array.from({ length: workers }, () => start(workerEntry, []));
  const share = roomCount / workers;
  await Promise.all(
    loads.map((load, w) => ask(load, { open: { urls, count: share, first: w * share } }, "opened")),
  );
  const rssAfter = await Promise.all(servers.map((server) => ask(server, "rss", "rss")));
  const memory = rssAfter.reduce((sum, rss, i) => sum + rss - rssBefore[i], 0) / roomCount / 1024;
  const steady = await phaseOver(loads, rhythm, redis);
  const bursty = await phaseOver(loads, burst, redis);
  await Promise.all(loads.map((load) => ask(load, { close: true }, "closed")));
  for (const child of [...loads, ...servers]) child.kill();
  return { label, memory, steady, bursty };
}

const ms = (value) => value.toFixed(2).padStart(6);
function report({ label, memory, steady, bursty }, redis) {
  const row = (name, phase) =>
    `    ${name}: ${ms(phase.median)} /${ms(phase.p95)} /${ms(phase.p99)} ms, ` +
    `${Math.round(phase.perSecond).toString().padStart(6)} signals/s` +
    (redis ? `, ${phase.commands.toFixed(2)} Redis commands/signal` : "") +
    (phase.missing > 0 ? `; ${phase.missing} never came (${JSON.stringify(phase.lost)})` : "");
  console.log(`  ${label}: ${memory.toFixed(1)} KiB a room`);
  console.log(row("rhythm", steady));
  console.log(row("burst ", bursty));
}

const binary = findProgram("redis-server");
console.log(
  `cpu: ${cpus()[0]?.model ?? "unknown"}, ${cpus().length} threads; node ${process.version}`,
);
console.log(
  `relay median / p95 / p99, ${rooms} rooms of 1 host + 2 guests, ${workers} client processes:`,
);
try {
  report(await measure(`bare ws relay, 1 process    `, "peer", 1, rooms));
  report(await measure(`signaling, memory, 1       `, {}, 1, rooms));
  if (!binary) {
    console.log("  (redis-server is not installed: the Redis sets are left out)");
  } else {
    redisServer = await RedisServer.start(binary);
    const redis = new Redis(redisServer.url);
    const settings = { redis: redisServer.url };
    const one = await measure(`signaling, Redis, 1        `, settings, 1, rooms, redis);
    report(one, true);
    report(await measure(`signaling, Redis, 4        `, settings, 4, rooms, redis), true);
    const label = `signaling, Redis, 4, ${rooms * 3} rooms`;
    const many = await measure(label, settings, 4, rooms * 3, redis);
    report(many, true);
    console.log(
      `  4 instances at ${rooms * 3} rooms, rhythm p95 ${ms(many.steady.p95)} ms against 1 at ` +
        `${rooms}: ${ms(one.steady.p95)} ms (goal: not above)`,
    );
    redis.disconnect();
  }
} catch (error) {
  process.exitCode = 1;
  console.log(`cluster benchmark: ${error.message}`);
} finally {
  stopAll();
  clearTimeout(deadline);
}
