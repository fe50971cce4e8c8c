import { describe, expect, it } from "vitest";
import { createEmptyDocument, type BrevaneDocument } from "../../../model/document";
import { newIssueRecord } from "../issueArchive";
import { AppStore, initialState } from "../../../app/appState";
import {
  exportIssuedVersion,
  issuedCopyName,
  issuedPdfName,
  saveIssuedCopy,
} from "./issuedVersions";
import { fakeBridge, type BridgeAnswer } from "../../../../tests/support/fakeBridge";

const exportsDir = "/home/w/Documents/Brevane/Exports";

/** "Act 1: The Pilot" issued three times: the production draft, Blue Rev. and Pink Rev. */
function archive(): BrevaneDocument {
  let doc = createEmptyDocument("Act 1: The Pilot");
  doc = {
    ...doc,
    project: {
      ...doc.project,
      settings: {
        ...doc.project.settings,
        watermark: "Brevane",
        revisions: {
          sets: [
            { id: 1, name: "Blue Rev.", color: "#2563c9", issued: "2026-03-05" },
            { id: 2, name: "Pink Rev.", color: "#cc3d7a", issued: "2026-03-09" },
          ],
        },
      },
    },
  };
  const texts = ["Rain.", "Rain falls.", "Rain falls hard."];
  texts.forEach((text, index) => {
    doc = { ...doc, project: { ...doc.project, elements: [{ id: "a", type: "action", text }] } };
    doc = newIssueRecord(doc, {
      id: `i${index + 1}`,
      ...(index > 0 && { pass: index }),
      issued_at: new Date(2026, 2, 1 + 4 * index, 12).toISOString(),
      issued_by: "",
      notes: "",
      files: [],
    });
  });
  return doc;
}

function frame(answers: Record<string, BridgeAnswer>, chosen: string) {
  const { bridge, calls, saveDialog } = fakeBridge(answers, { chosen });
  const store = new AppStore({
    ...initialState(),
    document: archive(),
    storageLocations: {
      projectsDir: "/home/w/Documents/Brevane/Projects",
      exportsDir,
      defaultProjectsDir: "/home/w/Documents/Brevane/Projects",
      defaultExportsDir: exportsDir,
    },
  });
  return { store, bridge, calls, saveDialog, status: () => store.get().statusMessage };
}

describe("issued versions", () => {
  it("names copies and PDFs after the title, the pass and the issue date", () => {
    const doc = archive();
    const [first, second] = doc.project.issues!;
    expect(issuedCopyName(doc, first!)).toBe("Act 1- The Pilot - Production Draft - 2026-03-01");
    expect(issuedCopyName(doc, second!)).toBe("Act 1- The Pilot - Blue Rev - 2026-03-05");
    expect(issuedPdfName(doc, second!)).toBe("Act 1- The Pilot - Blue Rev. 03-05-2026.pdf");
  });

  it("saves the second of three issues as a screenplay of its own", async () => {
    const run = frame({ save_document: () => ({ project: null }) }, "/home/w/Copy");
    await saveIssuedCopy(run, "i2");
    expect(run.saveDialog.mock.calls[0]![0]).toMatchObject({
      title: "Save the issued version as a copy",
      defaultPath:
        "/home/w/Documents/Brevane/Projects/Act 1- The Pilot - Blue Rev - 2026-03-05.brevane",
    });
    const [name, args] = run.calls[0]!;
    const copy = args.document as BrevaneDocument;
    expect([name, args.path]).toEqual(["save_document", "/home/w/Copy.brevane"]);
    expect(copy.project.issues!.map((issue) => issue.id)).toEqual(["i1", "i2"]);
    expect(copy.project.elements[0]!.text).toBe("Rain falls.");
    expect(copy.project.id).not.toBe(run.store.get().document.project.id);
    expect(run.status()).toBe("Saved the issued version as Copy.brevane.");
  });

  it("exports the issued version collated, with its title page and watermark", async () => {
    const run = frame({ export_pdf: () => 1 }, `${exportsDir}/Blue`);
    await exportIssuedVersion(run, "i2");
    expect(run.saveDialog.mock.calls[0]![0]).toMatchObject({
      title: "Export the issued version",
      defaultPath: `${exportsDir}/Act 1- The Pilot - Blue Rev. 03-05-2026.pdf`,
      filters: [{ name: "PDF document", extensions: ["pdf"] }],
    });
    const [, args] = run.calls[0]!;
    const document = args.document as BrevaneDocument;
    expect(args.path).toBe(`${exportsDir}/Blue.pdf`);
    expect(document.project.settings.revisions?.shown).toBe("collated");
    expect(document.project.elements[0]!.text).toBe("Rain falls.");
    expect(args.options).toEqual({
      content: "script",
      titlePage: true,
      castList: false,
      watermark: true,
      indexCards: [],
    });
    expect(run.status()).toBe("Exported 1 page of the issued version.");
  });

  it.each([
    ["save_document", saveIssuedCopy, "Saving the copy failed: disk full"],
    ["export_pdf", exportIssuedVersion, "Export failed: disk full"],
  ] as const)("reports a failure of %s", async (command, action, message) => {
    const run = frame(
      {
        [command]: () => {
          throw "disk full";
        },
      },
      "/home/w/x",
    );
    await action(run, "i1");
    expect(run.status()).toBe(message);
  });

  it("does nothing for a version that does not rebuild", async () => {
    const run = frame({}, "/home/w/x");
    const doc = run.store.get().document;
    const issues = doc.project.issues!.map((issue) =>
      issue.id === "i1" ? { ...issue, snapshot: { order: ["ghost"] } } : issue,
    );
    run.store.set({ document: { ...doc, project: { ...doc.project, issues } } });
    await saveIssuedCopy(run, "i2");
    await exportIssuedVersion(run, "i2");
    expect(run.saveDialog).not.toHaveBeenCalled();
  });
});
