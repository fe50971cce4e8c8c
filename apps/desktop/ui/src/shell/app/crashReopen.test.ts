import { afterEach, describe, expect, it, vi } from "vitest";
import type { RecoveryEntry } from "../../app/commandRecords";
import { AppStore, newDocument, type AppBridge } from "../../app/appState";
import {
  copyToReopen,
  notReopenedText,
  readOpenScript,
  rememberOpenScript,
  reopenAfterRestart,
  reopenedFromCopyText,
  reopenedFromFileText,
  reopenedText,
  type OpenScript,
} from "./crashReopen";
import { scriptViews } from "./scriptViewState";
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
    ["not a damaged copy", [copy("a", 900, { damaged: "not JSON" }), copy("b", 600)], "b"],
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
  function restarted(replies: Record<string, unknown>, mark = "kept", remembered = open) {
    window.history.replaceState(null, "", `/index.html?restarted=${mark}`);
    localStorage.setItem("brevane.open-script", JSON.stringify(remembered));
    const store = new AppStore();
    const invoke = vi.fn((name: string, _args?: unknown) => Promise.resolve(replies[name] ?? null));
    const bridge = { desktop: () => true, invoke } as unknown as AppBridge;
    const flows = {
      loadDocument: vi.fn((document) =>
        store.set({ document, documentLoaded: true, documentPath: remembered.path }),
      ),
      openPath: vi.fn(async (path: string) =>
        store.set({ documentLoaded: true, documentPath: path }),
      ),
    };
    const recovery = new RecoveryCopies(store, bridge);
    recovery.viewOf = (id) => scriptViews.recall(id); // as the frame wires it
    const run = () =>
      reopenAfterRestart(store, bridge, flows as unknown as DocumentFlows, recovery);
    return { store, invoke, flows, run };
  }

  it("takes the newer copy with its caret and scroll, keeps its file, and moves it to this run", async () => {
    const document = newDocument("en-US");
    const view = { anchor: 30, head: 30, scrollTop: 1200 };
    const { store, invoke, flows, run } = restarted({
      recovery_list: [copy("k1", 900, { view })],
      recovery_read: document,
    });
    await run();
    expect(flows.loadDocument).toHaveBeenCalledWith(document, open.path);
    expect(scriptViews.recall(document.project.id)).toEqual(view);
    expect(store.get()).toMatchObject({ dirty: true, statusMessage: reopenedText });
    expect(invoke.mock.calls.map(([name]) => name)).toEqual([
      "recovery_list",
      "recovery_read",
      "recovery_store",
      "recovery_delete",
    ]);
    expect(invoke.mock.calls[2]?.[1]).toMatchObject({ view });
    expect(window.location.search).toBe("");
  });

  it("keeps the old copy when this run's own cannot be written", async () => {
    const { invoke, run } = restarted({ recovery_list: [copy("k1", 900)] });
    invoke.mockImplementation((name: string) =>
      name === "recovery_store"
        ? Promise.reject("disk full")
        : Promise.resolve(name === "recovery_list" ? [copy("k1", 900)] : newDocument("en-US")),
    );
    await run();
    expect(invoke.mock.calls.map(([name]) => name)).not.toContain("recovery_delete");
  });

  it.each([
    ["from the copy, all kept", "kept", [copy("k1", 900)], reopenedText],
    ["from the copy, later typing lost", "lost", [copy("k1", 900)], reopenedFromCopyText(900)],
    ["from the file, all kept", "kept", [copy("k1", 100)], reopenedText],
    ["from the file, later typing lost", "lost", [], reopenedFromFileText(open.cleanAt)],
    ["with a mark that does not say", "", [], reopenedFromFileText(open.cleanAt)],
  ])("says what came back: %s", async (_, mark, entries, text) => {
    const { store, run } = restarted(
      {
        recovery_list: entries,
        recovery_read: newDocument("en-US"),
      },
      mark,
    );
    await run();
    expect(store.get().statusMessage).toBe(text);
  });

  it("says a new script's typing is lost when it had no copy yet, and nothing when none was", async () => {
    const unsaved = { ...open, path: null };
    const lost = restarted({ recovery_list: [] }, "lost", unsaved);
    await lost.run();
    expect(lost.store.get().statusMessage).toBe(notReopenedText);
    const kept = restarted({ recovery_list: [] }, "kept", unsaved);
    await kept.run();
    expect(kept.store.get().statusMessage).toBe(new AppStore().get().statusMessage);
  });

  it("names the copy's local time to the second", () => {
    const time = new Date(2026, 0, 5, 9, 4, 7).getTime();
    expect(reopenedFromCopyText(time)).toBe(
      "Typing after 09:04:07 could not be kept: Brevane's page stopped, and your script was " +
        "reopened from its recovery copy made then.",
    );
  });

  it("does nothing on an ordinary start", async () => {
    const { store, invoke, run } = restarted({});
    window.history.replaceState(null, "", "/index.html");
    await run();
    expect(invoke).not.toHaveBeenCalled();
    expect(store.get().statusMessage).not.toBe(reopenedText);
  });
});
