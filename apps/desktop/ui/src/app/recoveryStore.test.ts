import { afterEach, describe, expect, it, vi } from "vitest";
import { readRecoverSeen, writeRecoverSeen } from "./recoverSeen";
import type { RecoveryEntry } from "./commandRecords";
import { AppStore, type AppBridge } from "./appState";
import { offeredRecovery, RecoveryCopies } from "./recoveryStore";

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

describe("a recovered copy", () => {
  const at = (key: string, time: number, path: string | null) => ({
    ...entry(key, "unsaved", time),
    path,
  });

  it.each<[string, RecoveryEntry, boolean]>([
    ["a copy of a screenplay never saved", at("a", 500, null), true],
    ["a copy newer than the last save", at("b", 500, "/w/Pilot.brevane"), true],
    ["a copy older than the last save", at("c", 300, "/w/Pilot.brevane"), false],
    ["a copy this run took over", at("taken", 900, null), false],
    ["an earlier saved version", entry("saved", "saved", 100), true],
  ])("%s: offered %s", (_case, copy, offered) => {
    const saved = new Map([["/w/Pilot.brevane", 400]]);
    expect(offeredRecovery([copy], new Set(["taken", "saved"]), saved)).toEqual(
      offered ? [copy] : [],
    );
  });

  // The store of the frame, the commands it sends, and a recovered copy "run1:7" taken over.
  const recovered = () => {
    const sent: [string, unknown][] = [];
    const store = new AppStore();
    const bridge = {
      desktop: () => true,
      invoke: (name: string, args: unknown) => {
        sent.push([name, args]);
        return Promise.resolve(name === "recovery_list" ? [at("unsaved:run1:7", 500, null)] : null);
      },
    } as unknown as AppBridge;
    const recovery = new RecoveryCopies(store, bridge);
    recovery.adopt(store.get().document.project.id, "unsaved:run1:7");
    store.set({ dirty: true });
    return { store, sent, recovery };
  };

  it("is no longer listed, and is deleted once this run's own copy is written", async () => {
    vi.useFakeTimers();
    try {
      const { sent, recovery } = recovered();
      expect(await recovery.list()).toEqual([]);
      await vi.advanceTimersByTimeAsync(3_000);
      expect(sent.map(([name]) => name).slice(-2)).toEqual(["recovery_store", "recovery_delete"]);
      expect(sent.at(-1)![1]).toEqual({ key: "unsaved:run1:7" });
    } finally {
      vi.useRealTimers();
    }
  });

  it("is deleted when the screenplay is saved before a copy is written", async () => {
    vi.useFakeTimers();
    try {
      const { store, sent } = recovered();
      store.set({ dirty: false, documentPath: "/w/Pilot.brevane" });
      await vi.advanceTimersByTimeAsync(10_000);
      expect(sent).toEqual([["recovery_delete", { key: "unsaved:run1:7" }]]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("stays on disk when the writer leaves it unsaved within 3,000 ms", async () => {
    vi.useFakeTimers();
    try {
      const { store, sent } = recovered();
      store.set({ dirty: false });
      await vi.advanceTimersByTimeAsync(10_000);
      expect(sent).toEqual([]);
    } finally {
      vi.useRealTimers();
    }
  });
});
