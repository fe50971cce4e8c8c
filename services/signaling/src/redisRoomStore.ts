/**
 * The room store shared through Redis, so that any number of instances serve the same rooms:
 * each instance heartbeats, and the first to notice that another missed its lease removes that
 * one's rooms, guests and counters (the scripts are in redisScripts.ts). A room's signals
 * between instances travel on the room's channel, which an instance watches while it has
 * sockets in the room.
 */

import { randomBytes } from "node:crypto";
import { Redis } from "ioredis";
import type { RateLimit } from "./rateLimit.js";
import {
  beatScript,
  closeRoomScript,
  connectScript,
  joinScript,
  leaveScript,
  openRoomScript,
  releaseScript,
  restoreScript,
  takeScript,
} from "./redisScripts.js";
import type {
  Envelope,
  JoinRequest,
  JoinVerdict,
  LimitName,
  RoomStore,
  StoreHoldings,
} from "./roomStore.js";

interface ScriptedRedis extends Redis {
  beat(id: string, lease: number, epoch: number): Promise<[known: number, givenUp: number]>;
  openRoom(
    ...args: [code: string, host: string, expires: number, instance: string, epoch: number]
  ): Promise<number>;
  closeRoom(code: string, instance: string, epoch: number): Promise<unknown>;
  joinRoom(...args: (string | number)[]): Promise<[string, string?]>;
  leaveRoom(code: string, guest: string, instance: string, epoch: number): Promise<unknown>;
  takeToken(key: string, perMinute: number, burst: number): Promise<number>;
  countConnection(key: string, max: number, instance: string, epoch: number): Promise<number>;
  releaseConnection(key: string, instance: string, epoch: number): Promise<unknown>;
  restoreHoldings(instance: string, held: string, epoch: number): Promise<string[]>;
}

const scripts = Object.fromEntries(
  Object.entries({
    beat: beatScript,
    openRoom: openRoomScript,
    closeRoom: closeRoomScript,
    joinRoom: joinScript,
    leaveRoom: leaveScript,
    takeToken: takeScript,
    countConnection: connectScript,
    releaseConnection: releaseScript,
    restoreHoldings: restoreScript,
  }).map(([name, lua]) => [name, { lua, numberOfKeys: 0 }]),
);

const channel = (code: string) => `bv:sig:${code}`;

/** The URL as it may be shown: without a user name or password. */
function withoutCredentials(url: string): string {
  try {
    const parsed = new URL(url);
    parsed.username = "";
    parsed.password = "";
    return parsed.href;
  } catch {
    return "(a URL that does not parse)";
  }
}

export interface RedisStoreOptions {
  /** How often this instance heartbeats; it is given up after three missed beats. */
  heartbeatMs: number;
  log: (line: string) => void;
}

export class RedisRoomStore implements RoomStore {
  /** Marks what this instance publishes, so that it skips its own. */
  private readonly instance = `${process.pid.toString(36)}.${randomBytes(6).toString("hex")}`;
  private readonly watchers = new Map<string, (envelope: Envelope) => void>();
  /**
   * Raised with every write of what this instance holds and sent with it; a beat compares it
   * with the last one Redis recorded, so that a write Redis lost is noticed.
   */
  private epoch = 0;
  private readonly timer: NodeJS.Timeout;
  private beating = false;
  private beatOk = true;
  private started = false;
  private holdings: StoreHoldings = () => ({ rooms: [], guests: [], conns: [], pending: [] });
  private lost: (code: string) => void = () => {};

  /** Connects to `url`; throws "cannot reach Redis at URL" (sans password) when it does not answer. */
  static async open(url: string, options: RedisStoreOptions): Promise<RedisRoomStore> {
    const connect = async (client: Redis) => {
      client.on("error", () => {});
      try {
        await client.connect();
      } catch {
        client.disconnect();
        throw new Error(`cannot reach Redis at ${withoutCredentials(url)}`);
      }
      return client;
    };
    // Without an offline queue a command fails at once while Redis is away, so that nothing
    // waits on it and admission can refuse instead; reconnecting at least once a heartbeat lets
    // an instance beat again well within its lease once Redis is back.
    const settings = {
      lazyConnect: true,
      enableOfflineQueue: false,
      maxRetriesPerRequest: 1,
      retryStrategy: (times: number) => Math.min(times * 50, options.heartbeatMs),
      // A Redis that stopped answering on a connection not yet seen closed fails commands too.
      commandTimeout: Math.max(1000, options.heartbeatMs),
    };
    // Commands of one tick go out in one write: a burst of signals is one round of publishes.
    const command = (await connect(
      new Redis(url, { ...settings, scripts, enableAutoPipelining: true }),
    )) as unknown as ScriptedRedis;
    const subscriber = await connect(new Redis(url, settings)).catch((error: Error) => {
      command.disconnect();
      throw error;
    });
    const store = new RedisRoomStore(command, subscriber, options);
    await store.heartbeat();
    return store;
  }

  private constructor(
    private readonly command: ScriptedRedis,
    private readonly subscriber: Redis,
    private readonly options: RedisStoreOptions,
  ) {
    subscriber.on("message", (name: string, text: string) => {
      const receive = this.watchers.get(name);
      if (!receive) return;
      // "<sender> <envelope>": the sender is read without parsing what it need not.
      const space = text.indexOf(" ");
      if (text.slice(0, space) !== this.instance)
        receive(JSON.parse(text.slice(space + 1)) as Envelope);
    });
    // Back after a loss: beat at once, which writes back what Redis no longer knows.
    command.on("ready", () => void this.heartbeat());
    this.timer = setInterval(() => void this.heartbeat(), options.heartbeatMs);
    this.timer.unref();
  }

  private get lease(): number {
    return this.options.heartbeatMs * 3;
  }

  /**
   * Beats; when Redis no longer holds what this instance wrote (it restarted, empty or from a
   * snapshot, lost a write, or gave the instance up), writes back what it holds.
   */
  private async heartbeat(): Promise<void> {
    if (this.beating) return;
    this.beating = true;
    try {
      const [known, givenUp] = await this.command.beat(this.instance, this.lease, this.epoch);
      if (givenUp > 0)
        this.options.log(`gave up instances that missed their lease count=${givenUp}`);
      if (known === 0) {
        const holdings = this.holdings();
        const lost = await this.command.restoreHoldings(
          this.instance,
          JSON.stringify(holdings),
          this.epoch,
        );
        if (this.started)
          this.options.log(
            `wrote back what Redis no longer knew rooms=${holdings.rooms.length} lost=${lost.length}`,
          );
        for (const code of lost) this.lost(code);
      }
      this.started = true;
      this.beatOk = true;
    } catch {
      this.beatOk = false;
    } finally {
      this.beating = false;
    }
  }

  ready(): boolean {
    return this.beatOk && this.command.status === "ready" && this.subscriber.status === "ready";
  }

  resume(holdings: StoreHoldings, lost: (code: string) => void): void {
    this.holdings = holdings;
    this.lost = lost;
  }

  async openRoom(code: string, hostId: string, expires: number): Promise<boolean> {
    return (await this.command.openRoom(code, hostId, expires, this.instance, ++this.epoch)) === 1;
  }

  async closeRoom(code: string): Promise<void> {
    await this.command.closeRoom(code, this.instance, ++this.epoch).catch(() => {});
  }

  async join(code: string, guestId: string, request: JoinRequest): Promise<JoinVerdict> {
    const [answer, expires] = await this.command.joinRoom(
      code,
      guestId,
      this.instance,
      request.rejoin ? "1" : "0",
      request.now,
      request.maxGuests,
      this.lease,
      ++this.epoch,
    );
    if (answer === "ok") return { admitted: true, expires: Number(expires) };
    return { admitted: false, reason: answer as "no_session" | "expired" | "full" };
  }

  async leave(code: string, guestId: string): Promise<void> {
    await this.command.leaveRoom(code, guestId, this.instance, ++this.epoch).catch(() => {});
  }

  async take(name: LimitName, key: string, limit: RateLimit): Promise<boolean> {
    return (await this.command.takeToken(`${name}:${key}`, limit.perMinute, limit.burst)) === 1;
  }

  async connect(key: string, max: number): Promise<boolean> {
    return (await this.command.countConnection(key, max, this.instance, ++this.epoch)) === 1;
  }

  release(key: string): void {
    this.command.releaseConnection(key, this.instance, ++this.epoch).catch(() => {});
  }

  publish(code: string, envelope: Envelope): void {
    this.command
      .publish(channel(code), `${this.instance} ${JSON.stringify(envelope)}`)
      .catch(() => {});
  }

  async watch(code: string, receive: (envelope: Envelope) => void): Promise<void> {
    this.watchers.set(channel(code), receive);
    await this.subscriber.subscribe(channel(code));
  }

  unwatch(code: string): void {
    if (this.watchers.delete(channel(code)))
      this.subscriber.unsubscribe(channel(code)).catch(() => {});
  }

  /** A salt shared by all instances, so that their logs hash a code alike. */
  async sharedSalt(): Promise<string> {
    await this.command.set("bv:log-salt", randomBytes(16).toString("hex"), "NX");
    return (await this.command.get("bv:log-salt")) ?? "";
  }

  /** Stops; a beat of time 0 lets the next instance to beat remove this one's holdings. */
  async close(): Promise<void> {
    clearInterval(this.timer);
    await this.command.zadd("bv:instances", 0, this.instance).catch(() => {});
    this.command.disconnect();
    this.subscriber.disconnect();
  }
}
