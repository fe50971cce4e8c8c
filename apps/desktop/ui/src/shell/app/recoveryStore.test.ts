import { afterEach, describe, expect, it, vi } from "vitest";
import { readRecoverSeen, writeRecoverSeen } from "../recoverSeen";
import type { RecoveryEntry } from "../commandRecords";
import { AppStore, type AppBridge } from "./appState";
import { RecoveryCopies } from "./recoveryStore";

const entry = (key: string, kind: RecoveryEntry["kind"], time: number): RecoveryEntry => ({
  key,
  kind,
  screenplayId: key,
  title: key,
  time,
  path: null,
  name: null,
});

function copies(list: () => Promise<unknown>) {
  const store = new AppStore();
  const bridge = {
    desktop: () => true,
    invoke: list,
  } as unknown as AppBridge;
  return { store, recovery: new RecoveryCopies(store, bridge) };
}

describe("the recovery offer", () => {
  afterEach(() => localStorage.clear());

  it("offers unsaved copies newer than the last seen, and not again once seen", async () => {
    writeRecoverSeen(100);
    const { store, recovery } = copies(async () => [
      entry("old", "unsaved", 100),
      entry("new", "unsaved", 250),
      entry("backup", "saved", 900),
    ]);
    await recovery.loadOffer();
    expect(store.get().recoverable.map((found) => found.key)).toEqual(["new"]);
    recovery.markSeen();
    expect([store.get().recoverable, readRecoverSeen()]).toEqual([[], 250]);
  });

  it("makes no offer when the list cannot be read", async () => {
    const { store, recovery } = copies(() => Promise.reject("unreadable"));
    await recovery.loadOffer();
    expect(store.get().recoverable).toEqual([]);
  });
});

describe("the recovery store timer", () => {
  const typing = () => {
    const sent: string[] = [];
    const store = new AppStore();
    const bridge = {
      desktop: () => true,
      invoke: (name: string) => {
        sent.push(name);
        return Promise.resolve(null);
      },
    } as unknown as AppBridge;
    new RecoveryCopies(store, bridge);
    const change = () => store.updateDocument((document) => ({ ...document }));
    return { store, sent, change };
  };

  it("stores once, 3,000 ms after the last of changes at 0, 1,000 and 2,000 ms", async () => {
    vi.useFakeTimers();
    try {
      const { sent, change } = typing();
      change();
      await vi.advanceTimersByTimeAsync(1_000);
      change();
      await vi.advanceTimersByTimeAsync(1_000);
      change();
      await vi.advanceTimersByTimeAsync(2_999);
      expect(sent).toEqual([]);
      await vi.advanceTimersByTimeAsync(1);
      expect(sent).toEqual(["recovery_store"]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("sends neither a store nor a clear when the work is saved within 3,000 ms", async () => {
    vi.useFakeTimers();
    try {
      const { store, sent, change } = typing();
      change();
      await vi.advanceTimersByTimeAsync(2_000);
      store.set({ dirty: false });
      await vi.advanceTimersByTimeAsync(10_000);
      expect(sent).toEqual([]);
    } finally {
      vi.useRealTimers();
    }
  });
});
