import { afterEach, describe, expect, it } from "vitest";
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
