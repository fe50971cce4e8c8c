/**
 * Where an instance keeps what other instances must see: which codes are live and who hosts
 * them, each room's guests, the per-address counters, and the channel on which instances pass
 * a room's signals to each other. `MemoryRoomStore` keeps it all in this process, for one
 * instance alone; `RedisRoomStore` shares it between any number of instances.
 */

import type { SignalData } from "../../../apps/desktop/ui/src/collab/signalingProtocol.js";
import { AddressLimiter, type RateLimit } from "./rateLimit.js";

export type JoinVerdict =
  | { admitted: true; expires: number }
  | { admitted: false; reason: "no_session" | "expired" | "full" };

export interface JoinRequest {
  rejoin: boolean;
  /** Wall clock of the joining instance, for the code's expiry. */
  now: number;
  maxGuests: number;
}

/** What one instance tells the others about a room. */
export type Envelope =
  | { t: "guest"; from: string; data: SignalData }
  | { t: "host"; to: string; data: SignalData }
  | { t: "left"; id: string }
  | { t: "end" };

export type LimitName = "room" | "join";

/**
 * What an instance holds: its hosted rooms, its guests and its connections by address, and the
 * rooms and guests it is admitting (written to the store or on their way, not yet its own).
 */
export type StoreHoldings = () => {
  rooms: [code: string, hostId: string, expires: number][];
  guests: [code: string, guestId: string][];
  conns: [key: string, count: number][];
  pending: [code: string, id: string][];
};

export interface RoomStore {
  /** False while the shared store cannot be reached: no new rooms or guests meanwhile. */
  ready(): boolean;
  /**
   * Tells the store what this instance holds, to write back should the shared store have lost
   * it (a restart of Redis, or an outage long enough for other instances to give this one up),
   * and whom to tell about a room whose code another instance took meanwhile.
   */
  resume(holdings: StoreHoldings, lost: (code: string) => void): void;
  /** Records a new room; false when the code is taken. */
  openRoom(code: string, hostId: string, expires: number): Promise<boolean>;
  closeRoom(code: string): Promise<void>;
  join(code: string, guestId: string, request: JoinRequest): Promise<JoinVerdict>;
  leave(code: string, guestId: string): Promise<void>;
  /** Takes one token of the address's bucket `name`; false when none is left. */
  take(name: LimitName, key: string, limit: RateLimit): Promise<boolean>;
  /** Counts a new connection of the address; false (and not counted) at `max`. */
  connect(key: string, max: number): Promise<boolean>;
  release(key: string): void;
  /** Passes an envelope to the other instances that serve the room. */
  publish(code: string, envelope: Envelope): void;
  /** Receives the room's envelopes from other instances until `unwatch`. */
  watch(code: string, receive: (envelope: Envelope) => void): Promise<void>;
  unwatch(code: string): void;
  close(): Promise<void>;
}

/** One instance alone: everything lives in this process and nothing is published. */
export class MemoryRoomStore implements RoomStore {
  private readonly rooms = new Map<string, { expires: number; guests: Set<string> }>();
  private readonly limiters = new Map<LimitName, AddressLimiter>();
  private readonly connections = new Map<string, number>();
  private readonly sweeper: NodeJS.Timeout;

  constructor(private readonly clock: () => number) {
    this.sweeper = setInterval(() => {
      for (const limiter of this.limiters.values()) limiter.sweep();
    }, 30_000);
    this.sweeper.unref();
  }

  ready(): boolean {
    return true;
  }

  resume(): void {}

  async openRoom(code: string, _hostId: string, expires: number): Promise<boolean> {
    if (this.rooms.has(code)) return false;
    this.rooms.set(code, { expires, guests: new Set() });
    return true;
  }

  async closeRoom(code: string): Promise<void> {
    this.rooms.delete(code);
  }

  async join(code: string, guestId: string, request: JoinRequest): Promise<JoinVerdict> {
    const room = this.rooms.get(code);
    if (!room) return { admitted: false, reason: "no_session" };
    // A returning guest may come back after the code's time: the host still decides.
    if (request.now > room.expires && !request.rejoin)
      return { admitted: false, reason: "expired" };
    if (room.guests.size >= request.maxGuests) return { admitted: false, reason: "full" };
    room.guests.add(guestId);
    return { admitted: true, expires: room.expires };
  }

  async leave(code: string, guestId: string): Promise<void> {
    this.rooms.get(code)?.guests.delete(guestId);
  }

  async take(name: LimitName, key: string, limit: RateLimit): Promise<boolean> {
    let limiter = this.limiters.get(name);
    if (!limiter) this.limiters.set(name, (limiter = new AddressLimiter(limit, this.clock)));
    return limiter.take(key);
  }

  async connect(key: string, max: number): Promise<boolean> {
    const live = this.connections.get(key) ?? 0;
    if (live >= max) return false;
    this.connections.set(key, live + 1);
    return true;
  }

  release(key: string): void {
    const left = (this.connections.get(key) ?? 1) - 1;
    if (left > 0) this.connections.set(key, left);
    else this.connections.delete(key);
  }

  publish(): void {}

  async watch(): Promise<void> {}

  unwatch(): void {}

  async close(): Promise<void> {
    clearInterval(this.sweeper);
  }
}
