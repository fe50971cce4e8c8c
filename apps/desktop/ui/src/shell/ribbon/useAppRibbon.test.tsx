import { act, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { emptySelectionFormat } from "../../editor/commands/selectionFormat";
import { AppStore, initialState } from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";
import type { ExportFlow } from "../../app/exportFlow";
import { initialWorkspace } from "../../app/workspaceState";
import { ShownState } from "../app/shownState";
import { useAppRibbon, type AppRibbon, type AppRibbonOptions } from "./useAppRibbon";

/** A frame holding the App's ribbon on an open script, counting its own renders. */
function mountFrame() {
  const store = new AppStore({ ...initialState("en"), screen: "editor", documentLoaded: true });
  const options: AppRibbonOptions = {
    state: store.get(),
    source: new ShownState(store),
    workspace: initialWorkspace,
    theme: "system",
    installedDictionaries: [],
    store,
    flows: {} as DocumentFlows,
    exportFlow: {
      subscribe: () => () => {},
      get: () => ({ exporting: false }),
    } as unknown as ExportFlow,
    editor: () => null,
    updateWorkspace: () => {},
    setTheme: () => {},
    undoRedo: () => {},
    openFind: () => {},
    openPrint: () => {},
    revealElement: () => {},
  };
  const frame = { renders: 0, ribbon: null as AppRibbon | null };
  function Frame() {
    frame.renders += 1;
    frame.ribbon = useAppRibbon(options);
    return <>{frame.ribbon.element}</>;
  }
  render(<Frame />);
  return frame;
}

const pressed = (name: string) => screen.getByRole("button", { name }).getAttribute("aria-pressed");

describe("the App's ribbon following the caret", () => {
  it("shows the caret's element type and format without rendering the frame around it", () => {
    const frame = mountFrame();
    const picker = screen.getByRole<HTMLSelectElement>("combobox", {
      name: "Active screenplay element type",
    });
    const before = frame.renders;

    act(() => frame.ribbon!.onActiveTypeChange("character"));
    expect(picker.value).toBe("character");
    expect(pressed("Character")).toBe("true");
    expect(pressed("Scene")).toBe("false");

    act(() => frame.ribbon!.onFormatChange({ ...emptySelectionFormat, bold: true }));
    expect(pressed("Bold")).toBe("true");

    // The same type reported again after a move within the element changes nothing.
    act(() => frame.ribbon!.onActiveTypeChange("character"));
    expect(picker.value).toBe("character");
    expect(frame.renders).toBe(before);
  });
});
