import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createEmptyDocument, type BrevaneDocument } from "../model/document";
import { createAppController } from "./appController";
import type { FrameSettings } from "./appState";
import { answerCloseRequest } from "./closing";
import * as texts from "./statusTexts";
import { fakeBridge, type BridgeAnswer } from "../../tests/support/fakeBridge";

const pilot = "/home/w/Pilot.brevane";
const savedDocument = (): BrevaneDocument => createEmptyDocument("Pilot");
const settingsWith = (autosave: FrameSettings["autosave"]) => () =>
  ({ autosave, newScriptLanguage: "en" }) satisfies FrameSettings;

/** A controller with Pilot open and clean. */
async function withPilotOpen(
  answers: Record<string, BridgeAnswer> = {},
  autosave = settingsWith("off"),
) {
  const fake = fakeBridge({
    read_document: () => savedDocument(),
    save_document: () => ({ project: null }),
    ...answers,
  });
  const app = createAppController(fake.bridge, autosave);
  await app.flows.openPath(pilot);
  fake.calls.length = 0;
  return { ...fake, app, store: app.store, flows: app.flows };
}

const edit = (store: { updateDocument: (f: (d: BrevaneDocument) => BrevaneDocument) => void }) =>
  store.updateDocument((document) => ({ ...document }));

describe("document flows", () => {
  it("opens a file once: the same path again, in another spelling, reads nothing", async () => {
    const { app, names } = await withPilotOpen();
    expect(app.store.get().statusMessage).toBe("Opened Pilot.brevane");
    app.store.set({ screen: "home" });
    await app.flows.openPath("/home/w/Pilot.brevane/");
    expect(names()).toEqual([]);
    expect(app.store.get().screen).toBe("editor");
  });

  it.each([
    ["/home/w/Other.brevane", "no such file", "Could not open Other.brevane: no such file"],
    [
      "/home/w/Pilot.fountain",
      `Pilot.fountain${texts.notScreenplayEnding}`,
      "Pilot.fountain is not a Brevane screenplay. Brevane opens .brevane files; FDX files come in through Import.",
    ],
  ])("keeps the current document when opening %s fails", async (path, error, shown) => {
    const { app } = await withPilotOpen({
      read_document: () => {
        throw error;
      },
    });
    const before = app.store.get();
    await app.flows.openPath(path);
    expect(app.store.get().statusMessage).toBe(shown);
    expect(app.store.get()).toMatchObject({
      document: before.document,
      documentPath: before.documentPath,
      dirty: before.dirty,
    });
  });

  it("refuses a copy onto the open file and leaves path and dirty flag alone", async () => {
    const { store, flows, saveDialog, names } = await withPilotOpen();
    edit(store);
    saveDialog.mockResolvedValueOnce("/home/w/Pilot").mockResolvedValueOnce("/home/w/Copy");
    await flows.saveCopy();
    expect(store.get().statusMessage).toBe(texts.copyOntoItselfText);
    await flows.saveCopy();
    expect(store.get().statusMessage).toBe(
      "Saved a copy as Copy.brevane. You are still working on Pilot.brevane.",
    );
    expect(store.get()).toMatchObject({ documentPath: pilot, dirty: true });
    expect(names()).toEqual(["save_document", "record_open"]);
  });

  it("gives a copy its own screenplay id", async () => {
    const { store, flows, saveDialog, calls } = await withPilotOpen();
    saveDialog.mockResolvedValueOnce("/home/w/Copy.brevane");
    await flows.saveCopy();
    const sent = calls.find(([name]) => name === "save_document")![1].document as BrevaneDocument;
    expect(sent.project.id).not.toBe(store.get().document.project.id);
  });

  it("keeps a document dirty when it changed while its save ran", async () => {
    let finish: (value: unknown) => void = () => {};
    const { store, flows } = await withPilotOpen({
      save_document: () => new Promise((resolve) => (finish = resolve)),
    });
    edit(store);
    const saving = flows.save();
    expect(store.get()).toMatchObject({ saving: true, statusMessage: "Saving…" });
    edit(store);
    finish({ project: null });
    expect(await saving).toBe(true);
    expect(store.get()).toMatchObject({
      statusMessage: "Saved Pilot.brevane",
      dirty: true,
      saving: false,
    });
  });

  it.each([
    ["save as", (f: ReturnType<typeof createAppController>["flows"]) => f.saveAs()],
    ["save a copy", (f: ReturnType<typeof createAppController>["flows"]) => f.saveCopy()],
    ["save without a file", (f: ReturnType<typeof createAppController>["flows"]) => f.save()],
  ])("outside the desktop host %s answers with the desktop-build text", async (_, run) => {
    const fake = fakeBridge({}, { desktop: false });
    const app = createAppController(fake.bridge, settingsWith("off"));
    await run(app.flows);
    expect(app.store.get().statusMessage).toBe(texts.nativeDialogsText);
    expect(fake.calls).toEqual([]);
  });

  it("proposes the title-based name and adds the extension to the chosen path", async () => {
    const fake = fakeBridge({
      storage_locations: () => ({ projectsDir: "/home/w/Brevane" }),
      save_document: () => ({ project: null }),
    });
    const app = createAppController(fake.bridge, settingsWith("off"));
    await app.flows.newScreenplay();
    fake.saveDialog.mockResolvedValueOnce("/tmp/Draft");
    expect(await app.flows.save()).toBe(true);
    expect(fake.saveDialog.mock.calls[0]![0]).toMatchObject({
      title: "Save screenplay as",
      defaultPath: "/home/w/Brevane/Untitled Screenplay.brevane",
    });
    expect(app.store.get()).toMatchObject({ documentPath: "/tmp/Draft.brevane", dirty: false });
  });

  it.each([
    [
      "the project's folder",
      { id: "p", title: "Show", folder: "/home/w/Show" },
      "/home/w/Show/Pilot.brevane",
    ],
    ["the open file's folder", null, "/home/w/Pilot.brevane"],
  ])("proposes %s for Save As", async (_, project, expected) => {
    const { store, flows, saveDialog, names } = await withPilotOpen();
    store.set({ projectRef: { project } });
    await flows.saveAs();
    expect(saveDialog.mock.calls[0]![0]).toMatchObject({ defaultPath: expected });
    expect(names()).toEqual([]);
  });

  it("proposes the bare name when no folder is known", async () => {
    const fake = fakeBridge();
    const app = createAppController(fake.bridge, settingsWith("off"));
    await app.flows.saveAs();
    expect(fake.saveDialog.mock.calls[0]![0]).toMatchObject({
      defaultPath: "Untitled Screenplay.brevane",
    });
  });

  it("reverts only with unsaved changes, keeping the project", async () => {
    const { store, flows } = await withPilotOpen();
    flows.requestRevert();
    expect(store.get().statusMessage).toBe(texts.nothingToRevertText);
    edit(store);
    flows.requestRevert();
    expect(store.get().openDialog).toBe("revert");
    await flows.revertToSaved();
    expect(store.get()).toMatchObject({
      openDialog: null,
      dirty: false,
      statusMessage: "Went back to the saved version of Pilot.brevane.",
    });
  });

  it("shows failures of unbuilt commands instead of faking them", async () => {
    const fake = fakeBridge();
    (fake.bridge.showOpenDialog as ReturnType<typeof vi.fn>).mockResolvedValueOnce("/x/A.FDX");
    const app = createAppController(fake.bridge, settingsWith("off"));
    await app.flows.openWithDialog();
    expect(app.store.get()).toMatchObject({
      statusMessage: "Could not import the Final Draft file: Command import_fdx not found",
      homeNotice: "Could not import the Final Draft file: Command import_fdx not found",
    });
  });
});

describe("leaving and closing", () => {
  const closeRequest = () => {
    const request = { prevented: false, preventDefault: () => (request.prevented = true) };
    return request as typeof request & { defaultPrevented: boolean };
  };

  it("asks for a dirty document; Cancel keeps the window, Don't Save clears the copy", async () => {
    vi.useFakeTimers();
    try {
      const { store, flows, app, names } = await withPilotOpen({
        recovery_store: () => null,
        recovery_clear: () => null,
      });
      edit(store);
      await vi.advanceTimersByTimeAsync(3_000);
      expect(names()).toEqual(["recovery_store"]);

      const cancelled = closeRequest();
      const first = answerCloseRequest(flows, cancelled);
      expect(store.get().pendingLeave?.action).toBe("close");
      expect(app.flows.shownName()).toBe("Pilot");
      flows.answerLeaveWithCancel();
      await first;
      expect(cancelled.prevented).toBe(true);

      const discarded = closeRequest();
      const second = answerCloseRequest(flows, discarded);
      flows.answerLeaveWithDiscard();
      await second;
      expect(discarded.prevented).toBe(false);
      expect(names()).toEqual(["recovery_store", "recovery_clear"]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("leaves an opened recovery copy in place, through its own copy and Don't Save", async () => {
    vi.useFakeTimers();
    try {
      const { store, flows, names } = await withPilotOpen({
        recovery_read: () => savedDocument(),
        recovery_store: () => null,
        recovery_clear: () => null,
      });
      await flows.openRecovered({
        key: "unsaved:run1_s1.json",
        kind: "unsaved",
        screenplayId: "s1",
        title: "Pilot",
        time: 1,
        path: pilot,
        name: null,
      });
      expect(store.get()).toMatchObject({ dirty: true, documentPath: null });
      await vi.advanceTimersByTimeAsync(3_000);
      const discarded = closeRequest();
      const closing = answerCloseRequest(flows, discarded);
      flows.answerLeaveWithDiscard();
      await closing;
      expect(discarded.prevented).toBe(false);
      expect(names()).toEqual(["recovery_read", "recovery_store", "recovery_clear"]);
    } finally {
      vi.useRealTimers();
    }
  });

  it("answers a waiting leave request with false when a second one arrives", async () => {
    const { store, flows } = await withPilotOpen();
    edit(store);
    const first = flows.confirmLeave("new");
    const second = flows.confirmLeave("close");
    expect(await first).toBe(false);
    expect(store.get().pendingLeave?.action).toBe("close");
    flows.answerLeaveWithDiscard();
    expect(await second).toBe(true);
  });

  it("answers Save with the save's result: a cancelled save dialog keeps the document", async () => {
    const fake = fakeBridge();
    const app = createAppController(fake.bridge, settingsWith("off"));
    await app.flows.newScreenplay();
    edit(app.store);
    const leave = app.flows.confirmLeave("close");
    await app.flows.answerLeaveWithSave();
    expect(await leave).toBe(false);
    expect(fake.saveDialog).toHaveBeenCalledOnce();
  });
});

describe("autosave and recovery timers", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  const answers = { recovery_store: () => null, recovery_clear: () => null };
  const saves = (names: () => string[]) => names().filter((name) => name === "save_document");

  it("saves 1,500 ms after the last change in the pause mode", async () => {
    const { store, names } = await withPilotOpen(answers, settingsWith("pause"));
    edit(store);
    await vi.advanceTimersByTimeAsync(1_000);
    edit(store);
    await vi.advanceTimersByTimeAsync(1_499);
    expect(saves(names)).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves(names)).toEqual(["save_document"]);
    expect(store.get()).toMatchObject({ statusMessage: "Autosaved", dirty: false });
  });

  it("saves 300,000 ms after the first change in the 5-minute mode, however much is typed", async () => {
    const { store, names } = await withPilotOpen(answers, settingsWith("5min"));
    edit(store);
    for (let minute = 0; minute < 4; minute += 1) {
      await vi.advanceTimersByTimeAsync(60_000);
      edit(store);
    }
    await vi.advanceTimersByTimeAsync(59_999);
    expect(saves(names)).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(saves(names)).toEqual(["save_document"]);
  });

  it("tries again after a failed interval save", async () => {
    let fail = true;
    const { store, names } = await withPilotOpen(
      {
        ...answers,
        save_document: () => {
          if (fail) throw "disk full";
          return { project: null };
        },
      },
      settingsWith("1min"),
    );
    edit(store);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(store.get()).toMatchObject({ statusMessage: "Autosave failed: disk full", dirty: true });
    fail = false;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(saves(names)).toEqual(["save_document", "save_document"]);
    expect(store.get().dirty).toBe(false);
  });

  it("stores a recovery copy 3,000 ms after the last change but never autosaves a new document", async () => {
    const fake = fakeBridge(answers);
    const app = createAppController(fake.bridge, settingsWith("pause"));
    await app.flows.newScreenplay();
    edit(app.store);
    await vi.advanceTimersByTimeAsync(2_999);
    expect(fake.names()).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(fake.names()).toEqual(["recovery_store"]);
    await vi.advanceTimersByTimeAsync(600_000);
    expect(fake.names()).toEqual(["recovery_store"]);
  });
});
