import { afterEach, describe, expect, it, vi } from "vitest";
import type { RecoveryEntry } from "../../app/commandRecords";
import { AppStore, newDocument, type AppBridge } from "../../app/appState";
import {
  copyToReopen,
  readOpenScript,
  rememberOpenScript,
  reopenAfterRestart,
  reopenedText,
  type OpenScript,
} from "./crashReopen";
import type { DocumentFlows } from "../../app/documentFlows";
import { RecoveryCopies } from "../../app/recoveryStore";

const copy = (key: string, time: number, extra: Partial<RecoveryEntry> = {}): RecoveryEntry => ({
  key,
  kind: "unsaved",
  screenplayId: "s1",
  title: key,
  time,
  path: null,
  name: null,
  ...extra,
});
const open: OpenScript = { path: "/w/Pilot.brevane", screenplayId: "s1", cleanAt: 500 };

afterEach(() => {
  localStorage.clear();
  window.history.replaceState(null, "", "/");
});

describe("the copy a restarted page reopens from", () => {
  it.each([
    ["none at all", [], null],
    ["one older than the last save", [copy("a", 400)], null],
    ["the newest of the script's copies", [copy("a", 600), copy("b", 900), copy("c", 700)], "b"],
    ["not another script's", [copy("a", 900, { screenplayId: "s2" })], null],
    ["not a saved version", [copy("a", 900, { kind: "saved" })], null],
  ] as const)("%s", (_, entries, key) => {
    expect(copyToReopen(open, entries)?.key ?? null).toBe(key);
  });
});

describe("remembering the open script", () => {
  it("notes its file and id, and when its file last matched it", () => {
    let now = 1000;
    const store = new AppStore();
    rememberOpenScript(store, () => now);
    const document = newDocument("en-US");
    store.set({ document, documentPath: "/w/A.brevane", documentLoaded: true, dirty: false });
    const id = document.project.id;
    expect(readOpenScript()).toEqual({ path: "/w/A.brevane", screenplayId: id, cleanAt: 1000 });
    now = 2000;
    store.set({ dirty: true });
    expect(readOpenScript()?.cleanAt).toBe(1000);
    now = 3000;
    store.set({ dirty: false });
    expect(readOpenScript()?.cleanAt).toBe(3000);
  });
});

describe("reopening after a restart", () => {
  function restarted(replies: Record<string, unknown>) {
    window.history.replaceState(null, "", "/index.html?restarted");
    localStorage.setItem("brevane.open-script", JSON.stringify(open));
    const store = new AppStore();
    const invoke = vi.fn((name: string) => Promise.resolve(replies[name] ?? null));
    const bridge = { desktop: () => true, invoke } as unknown as AppBridge;
    const flows = {
      loadDocument: vi.fn(() => store.set({ documentLoaded: true, documentPath: open.path })),
      openPath: vi.fn(async (path: string) =>
        store.set({ documentLoaded: true, documentPath: path }),
      ),
    };
    const recovery = new RecoveryCopies(store, bridge);
    const run = () =>
      reopenAfterRestart(store, bridge, flows as unknown as DocumentFlows, recovery);
    return { store, invoke, flows, run };
  }

  it("takes the newer copy, keeps its file, and moves the copy to this run", async () => {
    const document = newDocument("en-US");
    const { store, invoke, flows, run } = restarted({
      recovery_list: [copy("k1", 900)],
      recovery_read: document,
    });
    await run();
    expect(flows.loadDocument).toHaveBeenCalledWith(document, open.path);
    expect(store.get()).toMatchObject({ dirty: true, statusMessage: reopenedText });
    expect(invoke.mock.calls.map(([name]) => name)).toEqual([
      "recovery_list",
      "recovery_read",
      "recovery_store",
      "recovery_delete",
    ]);
    expect(window.location.search).toBe("");
  });

  it("opens the file when no copy is newer", async () => {
    const { store, flows, run } = restarted({ recovery_list: [copy("k1", 100)] });
    await run();
    expect(flows.openPath).toHaveBeenCalledWith(open.path);
    expect(store.get().statusMessage).toBe(reopenedText);
  });

  it("does nothing on an ordinary start", async () => {
    const { store, invoke, run } = restarted({});
    window.history.replaceState(null, "", "/index.html");
    await run();
    expect(invoke).not.toHaveBeenCalled();
    expect(store.get().statusMessage).not.toBe(reopenedText);
  });
});
