import { describe, expect, it, vi } from "vitest";
import { newElement } from "../../model/document";
import { AppStore, initialState } from "./appState";
import { ShownState } from "./shownState";

/** A store with a shown state subscribed to it, and a count of the shown changes. */
function setup() {
  const store = new AppStore(initialState());
  const shown = new ShownState(store);
  const notified = vi.fn();
  const stop = shown.subscribe(notified);
  const type = (text: string) =>
    shown.typed(() =>
      store.updateDocument((document) => ({
        ...document,
        project: { ...document.project, elements: [newElement("action", text)] },
      })),
    );
  return { store, shown, notified, stop, type };
}

describe("the shown application state", () => {
  it("shows other changes at once and typing once the frame is painted", async () => {
    const { store, shown, notified, type } = setup();
    store.set({ statusMessage: "Saved." });
    expect(shown.get()).toBe(store.get());
    // The first key also marks the document unsaved, which shows at once.
    type("a");
    expect(shown.get().dirty).toBe(true);
    expect(shown.get()).toBe(store.get());
    notified.mockClear();
    type("ab");
    type("abc");
    expect(shown.get().document.project.elements[0]?.text).toBe("a");
    await vi.waitFor(() => expect(shown.get()).toBe(store.get()));
    // Two keys held back, shown together.
    expect(notified).toHaveBeenCalledTimes(1);
  });

  it("takes held-back typing along with the next other change", () => {
    const { store, shown, type } = setup();
    type("a");
    type("ab");
    store.set({ statusMessage: "Saved." });
    expect(shown.get()).toBe(store.get());
    expect(shown.get().document.project.elements[0]?.text).toBe("ab");
  });

  it("shows a document change that typing did not make at once", () => {
    const { store, shown, type } = setup();
    type("a");
    store.updateDocument((document) => ({ ...document }));
    expect(shown.get()).toBe(store.get());
  });

  it("stops following the store once nothing listens", async () => {
    const { store, shown, notified, stop, type } = setup();
    type("a");
    type("ab");
    stop();
    store.set({ statusMessage: "Saved." });
    await new Promise((done) => setTimeout(done, 0));
    expect(notified).toHaveBeenCalledTimes(1);
    expect(shown.get().statusMessage).not.toBe("Saved.");
  });
});
