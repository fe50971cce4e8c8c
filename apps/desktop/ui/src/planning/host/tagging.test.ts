import { describe, expect, it } from "vitest";
import {
  createEmptyDocument,
  type BrevaneDocument,
  type ScreenplayElement,
} from "../../model/document";
import { initialWorkspace } from "../../app/workspaceState";
import { breakdownRequestOf, noScenesText, sheetTitle } from "./breakdownExport";
import { everyMentionText, quickTagCategory, taggerShown, toggleTagger } from "./taggerState";

function documentWith(elements: ScreenplayElement[], title = ""): BrevaneDocument {
  const document = createEmptyDocument("");
  return {
    ...document,
    project: { ...document.project, elements, metadata: { ...document.project.metadata, title } },
  };
}

describe("the Tagger in the frame", () => {
  it("opens over the notes panel and in the script view; the notes panel takes its place", () => {
    const open = toggleTagger({ ...initialWorkspace, view: "beatBoard", notesOpen: true });
    expect(open).toMatchObject({ view: "script", taggerOpen: true, notesOpen: false });
    expect(taggerShown(open)).toBe(true);
    expect(taggerShown({ ...open, notesOpen: true })).toBe(false);
    expect(toggleTagger(open).taggerOpen).toBe(false);
  });

  it("forgets a quick-tag category that is no longer in force", () => {
    expect(quickTagCategory("props", {})).toBe("props");
    expect(
      quickTagCategory("props", { categories: [{ id: "sound", name: "S", color: "#000000" }] }),
    ).toBeNull();
    expect(quickTagCategory(null, {})).toBeNull();
  });

  it.each([
    [0, "Every mention is already tagged."],
    [1, "Tagged 1 more place."],
    [4, "Tagged 4 more places."],
  ])("after %i new tags says %j", (n, text) => expect(everyMentionText(n)).toBe(text));
});

describe("breakdown sheets export", () => {
  const state = (document: BrevaneDocument, documentName: string | null = null) => ({
    document,
    documentPath: null,
    documentName,
  });

  it("refuses a script without scene headings", () => {
    expect(
      breakdownRequestOf(state(documentWith([{ id: "a", type: "action", text: "x" }])), ""),
    ).toBeNull();
    expect(noScenesText).toBe(
      "Breakdown sheets are made per scene; the script has no scene headings yet.",
    );
  });

  it("titles the sheets by the script, the working name, else Untitled", () => {
    const heading: ScreenplayElement = { id: "h", type: "scene_heading", text: "INT. A - DAY" };
    expect(breakdownRequestOf(state(documentWith([heading], "  Heist ")), "d")).toMatchObject({
      title: "Heist",
      date: "d",
      sheets: [{ sceneNumber: "1", location: "A", time: "DAY", pages: "1" }],
    });
    expect(sheetTitle(state(documentWith([heading]), "Sample"))).toBe("Sample");
    expect(sheetTitle(state(documentWith([heading])))).toBe("Untitled");
  });
});
