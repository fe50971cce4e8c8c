import { beforeEach, describe, expect, it } from "vitest";
import { createEmptyDocument, newElement, type ScreenplayElement } from "../model/document";
import { defaultExportChoice, type ExportChoice } from "../setup/export/exportChoice";
import { storageKeys } from "./storage";
import { AppStore, initialState } from "./appState";
import {
  ExportFlow,
  loadExportPrefs,
  schedulingNoScenesText,
  schedulingUnnumberedText,
} from "./exportFlow";
import { fakeBridge, type BridgeAnswer } from "../../tests/support/fakeBridge";

const exportsDir = "/home/w/Documents/Brevane/Exports";
const storageLocations = {
  projectsDir: "/home/w/Documents/Brevane",
  exportsDir,
  defaultProjectsDir: "/home/w/Documents/Brevane",
  defaultExportsDir: exportsDir,
};

/** A flow over a store with Heist open; commands answer from `answers` and are recorded. */
function heistFlow(answers: Record<string, BridgeAnswer>, desktop = true) {
  const { bridge, calls, saveDialog } = fakeBridge(answers, { desktop });
  const store = new AppStore({
    ...initialState(),
    document: createEmptyDocument("Heist"),
    documentPath: "/home/w/Heist.brevane",
    documentLoaded: true,
    screen: "editor",
    storageLocations,
  });
  const flow = new ExportFlow(store, bridge);
  return { flow, store, calls, saveDialog, status: () => store.get().statusMessage };
}

const pdf = (change: Partial<ExportChoice> = {}): ExportChoice => ({
  ...defaultExportChoice,
  ...change,
});
const freeTarget = (args: Record<string, unknown>) => {
  const path = `${exportsDir}/${String(args.name)}.${String(args.extension)}`;
  return { path, exists: false, alternative: path };
};

beforeEach(() => localStorage.clear());

describe("exporting into the exports folder", () => {
  it.each<[number, string, string]>([
    [1, "", "Exported 1 page to Heist.pdf in Exports."],
    [2, "", "Exported 2 pages to Heist.pdf in Exports."],
    [
      2,
      "\u0378",
      "Exported 2 pages to Heist.pdf in Exports. No installed font has U+0378; the PDF shows a box in its place.",
    ],
    [
      1,
      "\u0378\u{10FFFD}\u0379",
      "Exported 1 page to Heist.pdf in Exports. No installed font has U+0378, U+10FFFD and U+0379; the PDF shows a box in their places.",
    ],
  ])("reports a PDF of %i pages with %j drawn as boxes", async (pages, replaced, message) => {
    const { flow, store, calls, status } = heistFlow({
      export_target: freeTarget,
      export_pdf: () => pages,
      pdf_replaced_characters: () => replaced,
    });
    // Telugu, which the screenplay face lacks: the host is asked which characters became boxes.
    const { document } = store.get();
    const elements = [newElement("action", "నమస్తే")];
    store.set({ document: { ...document, project: { ...document.project, elements } } });
    await flow.exportToExportsFolder(pdf());
    expect(status()).toBe(message);
    expect(calls[0]).toEqual(["export_target", { name: "Heist", extension: "pdf" }]);
    expect(calls[1]![1]).toMatchObject({
      path: `${exportsDir}/Heist.pdf`,
      options: { content: "script", titlePage: true, castList: false, watermark: false },
    });
    expect(calls[2]).toEqual([
      "pdf_replaced_characters",
      { document: calls[1]![1].document, options: calls[1]![1].options },
    ]);
    expect(flow.get().exporting).toBe(false);
  });

  it("asks for no boxes when every character is one the screenplay face has", async () => {
    const { flow, store, calls, status } = heistFlow({
      export_target: freeTarget,
      export_pdf: () => 2,
    });
    const { document } = store.get();
    const elements = [newElement("action", "Café, naïve façade – 10 €")];
    store.set({ document: { ...document, project: { ...document.project, elements } } });
    await flow.exportToExportsFolder(pdf());
    expect(calls.map(([name]) => name)).toEqual(["export_target", "export_pdf"]);
    expect(status()).toBe("Exported 2 pages to Heist.pdf in Exports.");
  });

  it.each<[Partial<ExportChoice>, Record<string, BridgeAnswer>, string]>([
    [
      { format: "fountain" },
      { export_text: () => null },
      "Exported the screenplay as Fountain to Heist.fountain in Exports.",
    ],
    [
      { format: "txt" },
      {
        export_text: () => {
          throw "disk full";
        },
      },
      "Plain Text export failed: disk full",
    ],
    [{ format: "fdx" }, { export_fdx: () => ({ left_out: [] }) }, "Exported Heist.fdx to Exports."],
    [
      { format: "fdx", scheduling: true },
      { export_fdx: () => ({ left_out: ["pictures", "index cards", "notes pages"] }) },
      "Exported Heist - Scheduling.fdx to Exports. Not included (Final Draft files have no place for them): pictures, index cards and notes pages. In Movie Magic Scheduling, open it with File → Import Script.",
    ],
    [
      { content: "index_cards" },
      {
        export_pdf: () => {
          throw "index cards cannot be exported";
        },
      },
      "PDF export failed: index cards cannot be exported",
    ],
  ])("reports %j", async (change, answers, message) => {
    const { flow, status } = heistFlow({ export_target: freeTarget, ...answers });
    await flow.exportToExportsFolder(pdf(change));
    expect(status()).toBe(message);
    expect(flow.get().exporting).toBe(false);
  });

  it("asks before replacing a file; Keep Both writes the alternative", async () => {
    const target = {
      path: `${exportsDir}/Heist.pdf`,
      exists: true,
      alternative: `${exportsDir}/Heist 2.pdf`,
    };
    const { flow, calls, status } = heistFlow({
      export_target: () => target,
      export_pdf: () => 3,
    });
    await flow.exportToExportsFolder(pdf());
    expect(flow.get().exportConflict).toEqual({ target, choice: pdf() });
    expect(calls.map(([name]) => name)).toEqual(["export_target"]);
    await flow.keepBoth();
    expect(calls[1]).toMatchObject(["export_pdf", { path: target.alternative }]);
    expect(status()).toBe("Exported 3 pages to Heist 2.pdf in Exports.");
    expect(flow.get().exportConflict).toBeNull();
  });

  it("reports a failed target and refuses outside the desktop host", async () => {
    const failing = heistFlow({
      export_target: () => {
        throw "no folder";
      },
    });
    await failing.flow.exportToExportsFolder(pdf());
    expect(failing.status()).toBe("Export failed: no folder");
    const browser = heistFlow({}, false);
    await browser.flow.exportToExportsFolder(pdf());
    expect(browser.status()).toBe("Exporting is available in the desktop build.");
    expect(browser.calls).toEqual([]);
  });
});

describe("the Export dialog's export", () => {
  it("stores the choice, closes the dialog and exports through the save dialog", async () => {
    const { flow, store, calls, saveDialog } = heistFlow({ export_text: () => null });
    saveDialog.mockResolvedValueOnce("/home/w/out/Draft");
    flow.openExportDialog();
    expect(store.get().openDialog).toBe("export");
    const choice = pdf({ format: "fountain", content: "cast_list" });
    await flow.exportFromDialog(choice, true);
    expect(store.get().openDialog).toBeNull();
    expect(loadExportPrefs()).toEqual(choice);
    expect(JSON.parse(localStorage.getItem(storageKeys.exportPrefs)!)).toEqual(choice);
    expect(saveDialog).toHaveBeenCalledWith({
      title: "Export as Fountain",
      defaultPath: `${exportsDir}/Heist.fountain`,
      filters: [{ name: "Fountain screenplay", extensions: ["fountain"] }],
    });
    expect(calls[0]).toMatchObject([
      "export_text",
      { path: "/home/w/out/Draft.fountain", format: "fountain" },
    ]);
  });
});

describe("the PDF request", () => {
  it("sends one index card per scene of the open script", () => {
    const { flow, store } = heistFlow({});
    store.updateDocument((document) => ({
      ...document,
      project: {
        ...document.project,
        elements: [
          { id: "h1", type: "scene_heading", text: "int. vault - night", scene_color: "teal" },
          { id: "c1", type: "character", text: "MARA" },
          { id: "d1", type: "dialogue", text: "Now." },
          { id: "h2", type: "scene_heading", text: "" },
        ],
      },
    }));
    const request = flow.pdfOptionsFor(pdf({ content: "index_cards" }));
    expect(request.indexCards).toEqual([
      {
        number: "1",
        heading: "int. vault - night",
        synopsis: "MARA: Now.",
        color: "teal",
        characters: ["MARA"],
        details: "Page 1 · 1/8 page",
      },
      {
        number: "2",
        heading: "Untitled scene",
        synopsis: "",
        characters: [],
        details: "Page 1 · 1/8 page",
      },
    ]);
  });
});

describe("sending to scheduling", () => {
  const heading = (scene_number?: string) => ({
    ...newElement("scene_heading", "INT. VAULT - NIGHT"),
    ...(scene_number === undefined ? {} : { scene_number }),
  });
  it.each<[string, ScreenplayElement[], boolean, string | null]>([
    ["no scene heading", [newElement("action", "Rain.")], true, schedulingNoScenesText],
    ["a heading without a number", [heading("1"), heading()], false, schedulingUnnumberedText],
    ["an empty number", [heading("")], false, schedulingUnnumberedText],
    ["numbered by hand", [heading("1"), heading("1A")], false, null],
    ["automatic numbers", [heading(), heading()], true, null],
  ])("%s", async (_case, elements, automatic, refusal) => {
    const { flow, store, calls, status } = heistFlow({
      export_target: freeTarget,
      export_fdx: () => ({ left_out: [] }),
    });
    store.updateDocument((document) => ({
      ...document,
      project: {
        ...document.project,
        elements,
        settings: { ...document.project.settings, auto_scene_numbers: automatic },
      },
    }));
    await flow.sendToScheduling();
    if (refusal !== null) {
      expect(status()).toBe(refusal);
      expect(calls).toEqual([]);
      return;
    }
    expect(calls[0]).toEqual(["export_target", { name: "Heist - Scheduling", extension: "fdx" }]);
    expect(calls[1]).toMatchObject([
      "export_fdx",
      { path: `${exportsDir}/Heist - Scheduling.fdx` },
    ]);
    expect(status()).toBe(
      "Exported Heist - Scheduling.fdx to Exports. In Movie Magic Scheduling, open it with File → Import Script.",
    );
  });
});
