import { describe, expect, it, vi } from "vitest";
import { newElement } from "../../model/document";
import { AppStore, initialState } from "../../app/appState";
import { ShownState } from "./shownState";

/**
 * A store with a shown state followed as the frame follows it (`notified`) and as a view of the
 * document follows it (`typedDeliveries`, `current`).
 */
function setup() {
  const store = new AppStore(initialState());
  const shown = new ShownState(store);
  const notified = vi.fn();
  const stop = shown.subscribe(notified);
  const typedDeliveries = vi.fn();
  shown.listen((typed) => {
    if (typed) typedDeliveries(shown.current());
  });
  const current = () => shown.current();
  const type = (text: string) =>
    shown.typed(() =>
      store.updateDocument((document) => ({
        ...document,
        project: { ...document.project, elements: [newElement("action", text)] },
      })),
    );
  return { store, shown, notified, typedDeliveries, stop, type, current };
}

describe("the shown application state", () => {
  it("shows other changes at once and typing once the frame is painted", async () => {
    const { store, notified, typedDeliveries, type, current } = setup();
    store.set({ statusMessage: "Saved." });
    expect(current()).toBe(store.get());
    // The first key also marks the document unsaved, which shows at once.
    type("a");
    expect(current().dirty).toBe(true);
    expect(current()).toBe(store.get());
    notified.mockClear();
    type("ab");
    type("abc");
    expect(current().document.project.elements[0]?.text).toBe("a");
    await vi.waitFor(() => expect(current()).toBe(store.get()));
    // Two keys held back, delivered together.
    expect(typedDeliveries).toHaveBeenCalledTimes(1);
    expect(notified).not.toHaveBeenCalled();
  });

  it("takes held-back typing along with the next other change", async () => {
    const { store, typedDeliveries, type, current } = setup();
    type("a");
    type("ab");
    store.set({ statusMessage: "Saved." });
    expect(current()).toBe(store.get());
    expect(current().document.project.elements[0]?.text).toBe("ab");
    // An older typed delivery never hides a newer state.
    type("abc");
    await vi.waitFor(() => expect(typedDeliveries).toHaveBeenCalledTimes(1));
    store.set({ statusMessage: "Ready." });
    expect(current()).toBe(store.get());
  });

  it("shows a document change that typing did not make at once", () => {
    const { store, type, current } = setup();
    type("a");
    store.updateDocument((document) => ({ ...document }));
    expect(current()).toBe(store.get());
  });

  it("shows the editor's changes to the frame at once while a dialog is open over it", () => {
    const { store, shown, notified, type } = setup();
    type("a");
    store.set({ openDialog: "characters" });
    notified.mockClear();
    // A rename in the Characters dialog runs as an editor command.
    type("b");
    expect(notified).toHaveBeenCalledTimes(1);
    expect(shown.get()).toBe(store.get());
    expect(shown.current()).toBe(store.get());
  });

  it("stops following the store once nothing listens", async () => {
    const { store, shown, notified, typedDeliveries, stop, type } = setup();
    type("a");
    type("ab");
    stop();
    store.set({ statusMessage: "Saved." });
    await new Promise((done) => setTimeout(done, 0));
    expect(notified).toHaveBeenCalledTimes(1);
    expect(typedDeliveries).not.toHaveBeenCalled();
    expect(shown.get().statusMessage).not.toBe("Saved.");
  });
});
