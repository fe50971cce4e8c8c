import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  createGuestSignaling,
  joinTimeoutMs,
  type GuestPhase,
  type RejoinTicket,
} from "./guestSignaling";
import {
  createHostRoom,
  roomOpenTimeoutMs,
  roomRetryFirstMs,
  type OpenSignaling,
} from "./hostRoom";
import type { SignalingMessage, SignalingOptions } from "./signalingSocket";

/** Signaling connections the code under test opened, each able to deliver service messages. */
function fakeService() {
  const opened: {
    options: SignalingOptions;
    deliver(message: SignalingMessage): void;
    closed: boolean;
  }[] = [];
  const open: OpenSignaling = (options, onMessage) => {
    const entry = { options, deliver: onMessage, closed: false };
    opened.push(entry);
    return { signal: () => {}, close: () => void (entry.closed = true) };
  };
  return { opened, open };
}

beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }));
afterEach(() => vi.useRealTimers());

describe("host room", () => {
  const room = () => {
    const service = fakeService();
    const statuses: string[] = [];
    const announced: string[] = [];
    const host = createHostRoom({
      openSignaling: service.open,
      now: Date.now,
      onChange: (state) => statuses.push(state.codeStatus),
      onRoom: (code) => announced.push(code),
      onSignal: () => {},
      onLeft: () => {},
    });
    return { service, statuses, announced, host };
  };

  it("becomes unreachable when the room stays silent for 15000 ms, and tries again 1000 ms later", () => {
    const { service, host } = room();
    host.open();
    vi.advanceTimersByTime(roomOpenTimeoutMs - 1);
    expect(host.state.codeStatus).toBe("opening");
    vi.advanceTimersByTime(1);
    expect(host.state.codeStatus).toBe("unreachable");
    expect(service.opened[0]!.closed).toBe(true);
    vi.advanceTimersByTime(roomRetryFirstMs - 1);
    expect(service.opened).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(service.opened).toHaveLength(2);
    expect(host.state.codeStatus).toBe("opening");
  });

  it("reopens an open room that dropped, 1000 ms later, and announces the new code", () => {
    const { service, host, announced, statuses } = room();
    host.open();
    service.opened[0]!.deliver({
      type: "room",
      code: "BV-AAAA-AAAA",
      expires: Date.now() + 1_800_000,
      iceServers: [],
    });
    expect(host.state).toEqual({
      code: "BV-AAAA-AAAA",
      codeExpires: Date.now() + 1_800_000,
      codeStatus: "open",
    });
    service.opened[0]!.deliver({ type: "closed", opened: true });
    expect(host.state.codeStatus).toBe("unreachable");
    vi.advanceTimersByTime(roomRetryFirstMs - 1);
    expect(service.opened).toHaveLength(1);
    vi.advanceTimersByTime(1);
    expect(service.opened).toHaveLength(2);
    service.opened[1]!.deliver({
      type: "room",
      code: "BV-BBBB-BBBB",
      expires: Date.now() + 1_800_000,
      iceServers: [],
    });
    expect(announced).toEqual(["BV-AAAA-AAAA", "BV-BBBB-BBBB"]);
    expect(statuses).toEqual(["opening", "open", "unreachable", "opening", "open"]);
  });

  it("keeps trying 1, 2, 4 … 30 s apart while the service is away, and starts over once a room opens", () => {
    const { service, host } = room();
    host.open();
    service.opened[0]!.deliver({
      type: "room",
      code: "BV-AAAA-AAAA",
      expires: Date.now() + 60_000,
      iceServers: [],
    });
    service.opened[0]!.deliver({ type: "error", reason: "bad_request" });
    // Each attempt's socket closes unopened; the pauses between the attempts double up to 30 s.
    const pauses: number[] = [];
    let last = Date.now();
    while (service.opened.length < 10) {
      const before = service.opened.length;
      vi.advanceTimersByTime(1000);
      if (service.opened.length === before) continue;
      pauses.push(Date.now() - last);
      service.opened.at(-1)!.deliver({ type: "closed", opened: false });
      last = Date.now();
    }
    expect(pauses).toEqual([1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000, 30000]);
    // A message of a connection given up on changes nothing.
    service.opened[0]!.deliver({ type: "room", code: "BV-OLDD-OLDD", expires: 0, iceServers: [] });
    expect(host.state.codeStatus).toBe("unreachable");

    vi.advanceTimersByTime(30_000);
    service.opened.at(-1)!.deliver({
      type: "room",
      code: "BV-BBBB-BBBB",
      expires: Date.now() + 60_000,
      iceServers: [],
    });
    expect(host.state).toMatchObject({ code: "BV-BBBB-BBBB", codeStatus: "open" });
    const count = service.opened.length;
    service.opened.at(-1)!.deliver({ type: "closed", opened: true });
    vi.advanceTimersByTime(roomRetryFirstMs);
    expect(service.opened).toHaveLength(count + 1);
  });

  it("stops trying once the room is closed", () => {
    const { service, host } = room();
    host.open();
    service.opened[0]!.deliver({ type: "closed", opened: false });
    host.close();
    vi.advanceTimersByTime(10 * 60_000);
    expect(service.opened).toHaveLength(1);
    expect(host.state.codeStatus).toBe("none");
  });

  it("marks the code expired at its expiry time", () => {
    const { service, host } = room();
    host.open();
    service.opened[0]!.deliver({
      type: "room",
      code: "BV-AAAA-AAAA",
      expires: Date.now() + 5000,
      iceServers: [],
    });
    vi.advanceTimersByTime(4999);
    expect(host.state.codeStatus).toBe("open");
    vi.advanceTimersByTime(1);
    expect(host.state.codeStatus).toBe("expired");
  });
});

describe("guest signaling", () => {
  const guest = (initialPhase: GuestPhase = "connecting") => {
    const service = fakeService();
    const ended: string[] = [];
    const events: string[] = [];
    let phase = initialPhase;
    let ticket: RejoinTicket | null = null;
    const signaling = createGuestSignaling({
      openSignaling: service.open,
      now: Date.now,
      phase: () => phase,
      ticket: () => ticket,
      hasHostLink: () => false,
      onJoined: (_, rejoining) => {
        events.push(rejoining ? "joined again" : "joined");
        if (!rejoining) phase = "waiting";
      },
      onSignal: () => {},
      onEnd: (reason) => ended.push(reason),
      onReconnecting: () => void (phase = "reconnecting"),
      onRetrying: () => events.push("retrying"),
      onDisconnected: () => void (phase = "disconnected"),
    });
    return {
      service,
      ended,
      events,
      signaling,
      phase: () => phase,
      setTicket: (value: RejoinTicket) => void (ticket = value),
    };
  };

  it.each([
    ["full", "full"],
    ["no_session", "no_session"],
    ["old_version", "old_version"],
    ["rate_limited", "lost"],
    ["anything", "lost"],
  ] as const)("ends a first join refused with %s as %s", (reason, ended) => {
    const run = guest();
    run.signaling.join("BV-AAAA-AAAA");
    run.service.opened[0]!.deliver({ type: "error", reason: reason as never });
    expect(run.ended).toEqual([ended]);
  });

  it("ends an unanswered join as unreachable after 15000 ms, but not once joined", () => {
    const silent = guest();
    silent.signaling.join("BV-AAAA-AAAA");
    vi.advanceTimersByTime(joinTimeoutMs);
    expect(silent.ended).toEqual(["unreachable"]);
    const answered = guest();
    answered.signaling.join("BV-AAAA-AAAA");
    answered.service.opened[0]!.deliver({ type: "joined", iceServers: [] });
    vi.advanceTimersByTime(joinTimeoutMs);
    expect(answered.ended).toEqual([]);
    expect(answered.events).toEqual(["joined"]);
  });

  it.each([
    [false, "unreachable"],
    [true, "lost"],
  ])("ends a join whose socket closed (opened: %s) as %s", (opened, reason) => {
    const run = guest();
    run.signaling.join("BV-AAAA-AAAA");
    run.service.opened[0]!.deliver({ type: "closed", opened });
    expect(run.ended).toEqual([reason]);
  });

  it("retries a failing rejoin every 3000 ms until its window runs out, then disconnects", () => {
    const run = guest("guest");
    run.setTicket({ key: "k", code: "BV-AAAA-AAAA", until: Date.now() + 120_000 });
    run.signaling.reconnect();
    for (let attempt = 0; attempt < 100 && run.phase() !== "disconnected"; attempt++) {
      // The service cannot be reached: every attempt's socket closes unopened.
      run.service.opened.at(-1)!.deliver({ type: "closed", opened: false });
      vi.advanceTimersByTime(3000);
    }
    expect(run.phase()).toBe("disconnected");
    expect(
      run.service.opened.every((entry) => entry.options.role === "guest" && entry.options.rejoin),
    ).toBe(true);
    // Attempts at 0, 3000, ..., 120000 ms each fail within the window and retry; the one at
    // 123000 ms fails after it.
    expect(run.service.opened).toHaveLength(42);
    expect(run.ended).toEqual([]);
  });

  it.each(["no_session", "host_left"] as const)(
    "ends a rejoin at once when the service answers %s: the host's room is gone",
    (reason) => {
      const run = guest("guest");
      run.setTicket({ key: "k", code: "BV-AAAA-AAAA", until: Date.now() + 120_000 });
      run.signaling.reconnect();
      run.service.opened.at(-1)!.deliver({ type: "error", reason });
      vi.advanceTimersByTime(120_000);
      expect(run.ended).toEqual(["host_gone"]);
      expect(run.service.opened).toHaveLength(1);
    },
  );
});
