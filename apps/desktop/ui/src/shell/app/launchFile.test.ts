import { describe, expect, it } from "vitest";
import { createEmptyDocument } from "../../model/document";
import { createAppController } from "../../app/appController";
import type { FrameSettings } from "../../app/appState";
import { fakeBridge } from "../../../tests/support/fakeBridge";
import { openLaunchFile } from "./launchFile";

const settings = () => ({ autosave: "off", newScriptLanguage: "en" }) satisfies FrameSettings;
const savedDocument = () => createEmptyDocument("Pilot");

describe("a file the program was started with", () => {
  // It goes the Open dialog's way: the import for FDX, the screenplay read otherwise, and the
  // same message when it cannot be read, with the Home screen left as it was.
  it.each([
    ["a screenplay", "/home/w/Pilot.brevane", "read_document", "editor", "Opened Pilot.brevane"],
    [
      "an FDX file",
      "/home/w/Draft.FDX",
      "import_fdx",
      "editor",
      "Imported Draft.FDX. Save it to keep it as a Brevane screenplay.",
    ],
    [
      "a folder",
      "/home/w/Folder",
      "read_document",
      "home",
      "Could not open Folder: Is a directory (os error 21)",
    ],
  ])("opens %s as Open does", async (_what, path, command, screen, status) => {
    const fake = fakeBridge({
      read_document: (args) => {
        if ((args as { path: string }).path === "/home/w/Folder") {
          throw "Is a directory (os error 21)";
        }
        return savedDocument();
      },
      record_open: () => null,
      import_fdx: () => ({ document: savedDocument(), name: "Draft" }),
    });
    const app = createAppController(fake.bridge, settings);
    await openLaunchFile(app.flows, path);
    expect(fake.names()[0]).toBe(command);
    expect(app.store.get()).toMatchObject({ screen, statusMessage: status });
  });

  it("opens nothing without one", async () => {
    const fake = fakeBridge();
    const app = createAppController(fake.bridge, settings);
    await openLaunchFile(app.flows, null);
    expect(fake.names()).toEqual([]);
    expect(app.store.get().screen).toBe("home");
  });
});
