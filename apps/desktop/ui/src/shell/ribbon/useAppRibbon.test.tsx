import { act, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { emptySelectionFormat } from "../../editor/commands/selectionFormat";
import { AppStore, initialState } from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";
import type { ExportFlow } from "../../app/exportFlow";
import { initialWorkspace } from "../../app/workspaceState";
import { ShownState } from "../app/shownState";
import type { BrevaneDocument } from "../../model/document";
import { useAppRibbon, type AppRibbon, type AppRibbonOptions } from "./useAppRibbon";

// The label of every ribbon button drawn, in order.
const drawnButtons = vi.hoisted(() => ({ labels: [] as string[] }));
vi.mock("./RibbonParts", async (original) => {
  const real = await original<typeof import("./RibbonParts")>();
  return {
    ...real,
    RibbonButton: (props: Parameters<typeof real.RibbonButton>[0]) => {
      drawnButtons.labels.push(props.label);
      return real.RibbonButton(props);
    },
  };
});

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
  return { frame, store, source: options.source as ShownState };
}

const pressed = (name: string) => screen.getByRole("button", { name }).getAttribute("aria-pressed");

describe("the App's ribbon following the caret", () => {
  it("shows the caret's element type and format without rendering the frame around it", () => {
    const { frame } = mountFrame();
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

  it("draws again only the buttons that show what a change changes", () => {
    const { frame, store, source } = mountFrame();
    // The frame's state reaches the ribbon through the shown state, as in the App.
    const stop = source.subscribe(() => {});
    const withAction = (document: BrevaneDocument, text: string): BrevaneDocument => {
      const [heading] = document.project.elements;
      const elements = [heading!, { id: "a1", type: "action" as const, text }];
      return { ...document, project: { ...document.project, elements } };
    };
    act(() => store.updateDocument((document) => withAction(document, "He waits")));
    const groupLabels = (name: string) => {
      const group = screen.getByRole("button", { name }).closest("[data-ribbon-group]")!;
      return [...group.querySelectorAll("button")].map(
        (button) => button.getAttribute("aria-label") ?? button.textContent,
      );
    };
    const cases: { change: string; run: () => void; drawn: () => readonly string[] }[] = [
      {
        change: "a typed word",
        run: () => store.updateDocument((document) => withAction(document, "He waits on")),
        drawn: () => [],
      },
      {
        change: "a new element type at the caret",
        run: () => frame.ribbon!.onActiveTypeChange("dialogue"),
        drawn: () => groupLabels("Character").filter((label) => label !== null),
      },
      {
        change: "bold at the caret",
        run: () => frame.ribbon!.onFormatChange({ ...emptySelectionFormat, bold: true }),
        drawn: () => groupLabels("Bold"),
      },
      {
        change: "the same format reported again",
        run: () => frame.ribbon!.onFormatChange({ ...emptySelectionFormat, bold: true }),
        drawn: () => [],
      },
    ];
    for (const { change, run, drawn } of cases) {
      drawnButtons.labels = [];
      act(run);
      const expected = new Set(drawn());
      expect(
        drawnButtons.labels.filter((label) => !expected.has(label)),
        change,
      ).toEqual([]);
      expect(drawnButtons.labels.length > 0, change).toBe(expected.size > 0);
    }
    stop();
  });
});
