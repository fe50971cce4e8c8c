import { EditorState } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FakeNetwork } from "../../../tests/support/collabFakes";
import { fakeBridge } from "../../../tests/support/fakeBridge";
import { scriptToEditorDoc } from "../../editor/convert/toEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../../model/document";
import { createAppController } from "../app/appController";
import { shownName } from "../app/appState";
import { createAppSettingsStore } from "../appSettings";
import { createAppSession, joinedText } from "./appSession";

afterEach(() => vi.useRealTimers());

/** An App's store and flows with an editor that is rebuilt on every load, bound to a session. */
function app(net: FakeNetwork, name: string) {
  const controller = createAppController(fakeBridge().bridge, () => ({
    autosave: "off",
    newScriptLanguage: "en",
  }));
  const { store, flows } = controller;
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
    openSignaling: net.openSignaling,
    openPeer: net.openPeer,
  });
  return { store, flows, appSession, clearBoardHistory, view: () => view };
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
});
