import { afterEach, describe, expect, it, vi } from "vitest";
import { readRecoverSeen, writeRecoverSeen } from "./recoverSeen";
import type { RecoveryEntry } from "./commandRecords";
import { AppStore, type AppBridge } from "./appState";
import { markSavedSince, RecoveryCopies } from "./recoveryStore";

const entry = (key: string, kind: RecoveryEntry["kind"], time: number): RecoveryEntry => ({
  key,
  kind,
  screenplayId: key,
  title: key,
  time,
  path: null,
  name: null,
});

function copies(list: (name: string) => Promise<unknown>) {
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
    const { store, recovery } = copies(async (name: string) =>
      name === "library_snapshot"
        ? { entries: [{ screenplays: [{ path: "/w/Saved.brevane", modifiedAt: 700 }] }] }
        : [
            entry("old", "unsaved", 100),
            entry("new", "unsaved", 250),
            { ...entry("damaged", "unsaved", 300), damaged: "not JSON" },
            { ...entry("saved-since", "unsaved", 600), path: "/w/Saved.brevane" },
            entry("backup", "saved", 900),
          ],
    );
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

describe("telling the desktop program of unkept typing", () => {
  // A frame whose stores resolve when `finish` is called; `told` collects the reports.
  const frame = () => {
    const told: boolean[] = [];
    const sent: [string, unknown][] = [];
    const pending: (() => void)[] = [];
    const store = new AppStore();
    const bridge = {
      desktop: () => true,
      invoke: (name: string, args: unknown) => {
        sent.push([name, args]);
        return new Promise((resolve) => pending.push(() => resolve(null)));
      },
      reportUnkept: (unkept: boolean) => {
        told.push(unkept);
        return Promise.resolve(null);
      },
    } as unknown as AppBridge;
    const recovery = new RecoveryCopies(store, bridge);
    recovery.viewOf = () => ({ anchor: 12, head: 14, scrollTop: 800 });
    const change = () => store.updateDocument((document) => ({ ...document }));
    const finish = () => pending.splice(0).forEach((resolve) => resolve());
    return { store, told, sent, change, finish };
  };

  it("says so once per burst, and that it is kept once the copy holding it is written", async () => {
    vi.useFakeTimers();
    try {
      const { told, sent, change, finish } = frame();
      change();
      change();
      expect(told).toEqual([true]);
      await vi.advanceTimersByTimeAsync(3_000);
      expect(sent).toEqual([
        [
          "recovery_store",
          expect.objectContaining({ view: { anchor: 12, head: 14, scrollTop: 800 } }),
        ],
      ]);
      finish();
      await vi.advanceTimersByTimeAsync(0);
      expect(told).toEqual([true, false]);
      change();
      expect(told).toEqual([true, false, true]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("keeps typing made while a copy is written unkept, and a save keeps it", async () => {
    vi.useFakeTimers();
    try {
      const { store, told, change, finish } = frame();
      change();
      await vi.advanceTimersByTimeAsync(3_000);
      change();
      finish();
      await vi.advanceTimersByTimeAsync(0);
      expect(told).toEqual([true]);
      store.set({ dirty: false });
      expect(told).toEqual([true, false]);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe("copies saved since", () => {
  const at = (key: string, time: number, path: string | null) => ({
    ...entry(key, "unsaved", time),
    path,
  });

  it.each<[string, RecoveryEntry, boolean]>([
    ["a copy of a screenplay never saved", at("a", 500, null), false],
    ["a copy newer than the last save", at("b", 500, "/w/Pilot.brevane"), false],
    ["a copy older than the last save", at("c", 300, "/w/Pilot.brevane"), true],
    ["a copy of a file the library does not know", at("d", 300, "/w/Other.brevane"), false],
    [
      "an earlier saved version",
      { ...entry("saved", "saved", 100), path: "/w/Pilot.brevane" },
      false,
    ],
  ])("%s: listed, marked %s", (_case, copy, marked) => {
    const saved = new Map([["/w/Pilot.brevane", 400]]);
    const listed = markSavedSince([copy], saved);
    expect(listed).toEqual([marked ? { ...copy, savedSince: true } : copy]);
  });
});
