import { act, fireEvent, render, screen } from "@testing-library/react";
import { useSyncExternalStore } from "react";
import { describe, expect, it } from "vitest";
import { applyDocumentPatches, type PatchOp } from "../../../collab/documentPatches";
import { AppStore, initialState } from "../../../app/appState";
import { TitlePageScreen } from "./TitlePageScreen";

/** A store whose title page is kept as written, shown in the Title Page view. */
function titlePageView() {
  const state = initialState();
  state.document.project.title_page = {
    as_written: [
      { text: "RAIN", alignment: "center" },
      { text: "Written by Ana Park", alignment: "center" },
    ],
  };
  const store = new AppStore(state);
  function Frame() {
    const { document } = useSyncExternalStore(store.subscribe, store.get);
    return <TitlePageScreen store={store} document={document} zoom={1} onBack={() => {}} />;
  }
  render(<Frame />);
  return store;
}

const undoButton = () => screen.queryByRole("button", { name: /^Undo the switch/ });

describe("the title page's one-step undo", () => {
  it.each<[string, PatchOp[], boolean]>([
    [
      "a co-writer's title page change drops it",
      [{ path: ["project", "title_page", "title"], value: "STORM" }],
      false,
    ],
    [
      "a co-writer's Beat Board change keeps it",
      [{ path: ["project", "beat_board"], value: { beats: [] } }],
      true,
    ],
  ])("%s", (_, ops, kept) => {
    const store = titlePageView();
    fireEvent.click(screen.getByRole("button", { name: "Use standard fields" }));
    expect(undoButton()).not.toBeNull();

    // What a shared change does to the App's document.
    act(() => store.replaceDocument(applyDocumentPatches(store.get().document, ops), true));
    expect(undoButton() !== null).toBe(kept);
    if (!kept) return expect(store.get().document.project.title_page.title).toBe("STORM");
    fireEvent.click(undoButton()!);
    expect(store.get().document.project.title_page.as_written).toHaveLength(2);
  });
});
