import { EditorState } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FakeNetwork } from "../../../tests/support/collabFakes";
import { fakeBridge } from "../../../tests/support/fakeBridge";
import { scriptToEditorDoc } from "../../editor/convert/toEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../../model/document";
import { createAppController } from "../../app/appController";
import { shownName } from "../../app/appState";
import { answerCloseRequest } from "../../app/closing";
import { ExportFlow, loadExportPrefs } from "../../app/exportFlow";
import { recoveryStoreDelay } from "../../app/recoveryStore";
import { createAppSettingsStore } from "../../app/appSettings";
import { createAppSession, guestPrivateNotice, joinedText } from "./appSession";

afterEach(() => vi.useRealTimers());

/** An App's store and flows with an editor that is rebuilt on every load, bound to a session. */
function app(net: FakeNetwork, name: string) {
  const host = fakeBridge();
  const controller = createAppController(host.bridge, () => ({
    autosave: "off",
    newScriptLanguage: "en",
  }));
  const { store, flows, recovery } = controller;
  const exportFlow = new ExportFlow(store, host.bridge, controller.policy);
  let view: EditorView | null = null;
  const listeners = new Set<(state: EditorState) => void>();
  const build = () => {
    view?.destroy();
    view = new EditorView(document.createElement("div"), {
      state: EditorState.create({ doc: scriptToEditorDoc(store.get().document.project) }),
      dispatchTransaction(tr) {
        view!.updateState(view!.state.apply(tr));
        for (const listener of [...listeners]) listener(view!.state);
      },
    });
  };
  let generation = -1;
  store.subscribe(() => {
    if (store.get().editorGeneration === generation) return;
    generation = store.get().editorGeneration;
    setTimeout(build, 0);
  });
  const handle = {
    view: () => view,
    subscribe: (listener: (state: EditorState) => void) => {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
  } as unknown as ScriptEditorHandle;
  const settings = createAppSettingsStore(() => ({
    ...createAppSettingsStore().get(),
    displayName: name,
  }));
  const clearBoardHistory = vi.fn();
  const appSession = createAppSession({
    store,
    flows,
    editor: () => handle,
    settings,
    clearBoardHistory,
    recovery,
    openSignaling: net.openSignaling,
    openPeer: net.openPeer,
  });
  return { store, flows, exportFlow, host, appSession, clearBoardHistory, view: () => view };
}

function screenplay(title: string): BrevaneDocument {
  const document = createEmptyDocument(title);
  document.project.elements = [newElement("action", "She waits.")];
  return document;
}

/** Runs the network and the timers until `done` holds. */
async function until(net: FakeNetwork, done: () => boolean) {
  for (let round = 0; round < 200 && !done(); round++) {
    await net.settle();
    await new Promise((resolve) => setTimeout(resolve, 0));
  }
  expect(done()).toBe(true);
}

async function joined(title: string) {
  const net = new FakeNetwork();
  const host = app(net, "Hana");
  host.flows.loadDocument(screenplay(title), null);
  await until(net, () => host.view() !== null);
  host.appSession.session.start();
  await until(net, () => host.appSession.session.getSnapshot().code !== null);
  const guest = app(net, "Ana");
  guest.appSession.session.join(host.appSession.session.getSnapshot().code!);
  await until(net, () => host.appSession.session.getSnapshot().requests.length > 0);
  host.appSession.session.allow(host.appSession.session.getSnapshot().requests[0]!.id);
  await until(net, () => guest.appSession.session.getSnapshot().phase === "guest");
  return { net, host, guest };
}

describe("the App's live session", () => {
  it.each([
    ["Rain", "Rain (live session)", "Rain (session copy)"],
    ["  ", "Untitled (live session)", "Untitled (session copy)"],
  ])(
    "names the joined copy of %j and renames it when the session ends",
    async (title, live, copy) => {
      const { net, host, guest } = await joined(title);
      expect(shownName(guest.store.get())).toBe(live);
      expect(guest.store.get().documentPath).toBeNull();
      expect(guest.store.get().statusMessage).toBe(joinedText);
      host.appSession.session.setGuestCopies(true);
      await net.settle();
      host.appSession.session.end();
      await until(net, () => !guest.appSession.session.active);
      expect(shownName(guest.store.get())).toBe(copy);
      expect(guest.store.get().statusMessage).toBe("The host ended the session.");
      expect(guest.store.get().openDialog).toBe("collaborate");
    },
  );

  it("applies a shared Beat Board change as unsaved and empties the board's own undo", async () => {
    const { net, host, guest } = await joined("Rain");
    host.store.updateDocument((current) => ({
      ...current,
      project: {
        ...current.project,
        beat_board: { beats: [{ id: "b1", title: "Opening", x: 0, y: 0, width: 100, height: 60 }] },
      },
    }));
    await until(net, () => guest.clearBoardHistory.mock.calls.length > 0);
    expect(guest.store.get().dirty).toBe(true);
    expect(guest.store.get().document.project.beat_board).toEqual(
      host.store.get().document.project.beat_board,
    );
  });

  it("asks before another document replaces a shared one, and ends the session on yes", async () => {
    const { net, host } = await joined("Rain");
    const leaving = host.flows.confirmLeave("new");
    expect(host.appSession.pendingLeave()).toMatchObject({ host: true, action: "new" });
    host.appSession.answerLeave(true);
    expect(await leaving).toBe(true);
    await net.settle();
    expect(host.appSession.session.active).toBe(false);
  });

  it("lets the host's window close only once its links have sent the goodbye and closed", async () => {
    const { net, host, guest } = await joined("Rain");
    const leaving = host.flows.confirmLeave("close");
    host.appSession.answerLeave(true);
    await net.settle();
    const open = net.openLinks;
    expect(await leaving).toBe(true);
    expect(net.openLinks).toBeLessThan(open);
    expect(net.sent.some(({ message }) => message.type === "bye")).toBe(true);
    await until(net, () => !guest.appSession.session.active);
  });

  // A private guest closing the window: the Leave question waits, and the session ends
  // meanwhile (the writer leaves from the Collaborate dialog, or the host ends it).
  it.each([
    ["the guest leaves from the Collaborate dialog", "guest"],
    ["the host ends the session", "host"],
  ] as const)("a close waiting on the Leave question goes on when %s", async (_, ender) => {
    const { net, host, guest } = await joined("Rain");
    let prevented: boolean | null = null;
    const request = {
      defaultPrevented: false,
      preventDefault() {
        this.defaultPrevented = true;
      },
    };
    void answerCloseRequest(guest.flows, request).then(
      () => (prevented = request.defaultPrevented),
    );
    expect(guest.appSession.pendingLeave()).toMatchObject({ host: false, action: "close" });

    (ender === "guest" ? guest : host).appSession.session.end();
    await until(net, () => prevented !== null);
    expect(prevented).toBe(false);
    expect(guest.appSession.pendingLeave()).toBeNull();
    expect(guest.store.get().screen).toBe("home");
    expect(guest.store.get().documentLoaded).toBe(false);
  });

  it("lets the editor take a collaborator's element formats as already applied, once", async () => {
    const { net, host, guest } = await joined("Rain");
    const formats = { action: { uppercase: true } };
    host.store.updateDocument((current) => ({
      ...current,
      project: {
        ...current.project,
        settings: { ...current.project.settings, element_formats: formats },
      },
    }));
    await until(
      net,
      () => guest.store.get().document.project.settings.element_formats !== undefined,
    );
    const shared = guest.store.get().document.project.settings.element_formats;
    expect(shared).toEqual(formats);
    expect(guest.appSession.formatsFromSession(shared)).toBe(true);
    expect(guest.appSession.formatsFromSession(shared)).toBe(false);
    // The writer's own change of formats is a local edit.
    expect(
      host.appSession.formatsFromSession(
        host.store.get().document.project.settings.element_formats,
      ),
    ).toBe(false);
  });

  it.each([
    [false, true],
    [true, false],
  ])(
    "with guest copies %j, a guest's save, export and print are refused: %j",
    async (guestCopies, refused) => {
      const { net, host, guest } = await joined("Rain");
      host.appSession.session.setGuestCopies(guestCopies);
      await until(net, () => guest.appSession.session.getSnapshot().guestCopies === guestCopies);
      guest.store.set({ statusMessage: "" });

      expect(guest.appSession.refuseForPrivateGuest()).toBe(refused);
      expect(await guest.flows.saveAs()).toBe(false);
      guest.exportFlow.openExportDialog();
      await guest.exportFlow.exportToExportsFolder(loadExportPrefs());
      await guest.exportFlow.exportWithDialog(loadExportPrefs());

      const names = guest.host.names();
      if (refused) {
        expect(guest.store.get().statusMessage).toBe(guestPrivateNotice);
        expect(guest.store.get().openDialog).toBeNull();
        expect(guest.host.saveDialog).not.toHaveBeenCalled();
        expect(names).not.toContain("export_target");
      } else {
        expect(guest.store.get().openDialog).toBe("export");
        expect(guest.host.saveDialog).toHaveBeenCalled();
        expect(names).toContain("export_target");
      }
      // The host itself is never refused.
      expect(host.appSession.refuseForPrivateGuest()).toBe(false);

      // Without the session bound, the guest's window saves and exports like any other.
      guest.appSession.dispose();
      expect(await guest.flows.saveAs()).toBe(false);
      await guest.exportFlow.exportToExportsFolder(loadExportPrefs());
      expect(guest.host.saveDialog).toHaveBeenCalled();
      expect(guest.host.names()).toContain("export_target");
    },
  );

  it("opens Collaborate and starts a session on unsaved changes without asking; joining asks", async () => {
    const net = new FakeNetwork();
    const writer = app(net, "Hana");
    writer.flows.loadDocument(screenplay("Imported"), null);
    await until(net, () => writer.view() !== null);
    writer.store.updateDocument((current) => ({
      ...current,
      project: { ...current.project, elements: [newElement("action", "Not saved yet.")] },
    }));
    expect(writer.store.get().dirty).toBe(true);

    await writer.appSession.startCollaboration();
    expect(writer.store.get()).toMatchObject({ openDialog: "collaborate", pendingLeave: null });
    writer.appSession.session.start();
    await until(net, () => writer.appSession.session.getSnapshot().code !== null);
    expect(writer.store.get().document.project.elements[0]!.text).toBe("Not saved yet.");
    expect(writer.store.get().pendingLeave).toBeNull();
    writer.appSession.session.end();

    // Joining replaces the screenplay: the unsaved changes are asked about first.
    void writer.appSession.joinSession("BV-RM00-0001");
    await until(net, () => writer.store.get().pendingLeave !== null);
    expect(writer.store.get().pendingLeave!.action).toBe("collaborate");
    // The question is not drawn under the Collaborate dialog.
    expect(writer.store.get().openDialog).toBeNull();
    expect(writer.appSession.session.getSnapshot().phase).toBe("idle");
    writer.flows.answerLeaveWithCancel();
    await until(net, () => writer.store.get().openDialog === "collaborate");
    expect(writer.appSession.session.getSnapshot().phase).toBe("idle");
  });

  it("keeps a private copy refused saving until its writer has read that the host is gone", async () => {
    const { net, guest } = await joined("Rain");
    net.hostDied();
    await until(net, () => guest.appSession.session.getSnapshot().ended === "host_gone");
    expect(guest.appSession.session.getSnapshot().closingCopy).toBe(true);
    expect(guest.store.get().statusMessage).toContain("it closes here when you close this notice");
    expect(guest.store.get().documentLoaded).toBe(true);
    expect(await guest.flows.saveAs()).toBe(false);
    expect(guest.host.saveDialog).not.toHaveBeenCalled();

    guest.appSession.session.dismiss();
    expect(guest.store.get()).toMatchObject({
      documentLoaded: false,
      statusMessage: "The live session's screenplay was closed.",
    });
  });

  it("keeps a guest's recovery copy only while the host allows copies", async () => {
    const { net, host, guest } = await joined("Rain");
    const edit = (text: string) =>
      guest.store.updateDocument((current) => ({
        ...current,
        project: { ...current.project, elements: [newElement("action", text)] },
      }));
    const stores = () => guest.host.names().filter((name) => name === "recovery_store").length;

    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    edit("Private.");
    vi.advanceTimersByTime(recoveryStoreDelay);
    expect(stores()).toBe(0);

    vi.useRealTimers();
    host.appSession.session.setGuestCopies(true);
    await until(net, () => guest.appSession.session.getSnapshot().guestCopies);
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    edit("Shared.");
    vi.advanceTimersByTime(recoveryStoreDelay);
    expect(stores()).toBe(1);

    // Turning private again removes the copy already written.
    vi.useRealTimers();
    host.appSession.session.setGuestCopies(false);
    await until(net, () => guest.host.names().includes("recovery_clear"));
    expect(guest.appSession.session.getSnapshot().guestCopies).toBe(false);
  });
});
