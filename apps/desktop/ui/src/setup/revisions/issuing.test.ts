import { describe, expect, it } from "vitest";
import { createEmptyDocument, type BrevaneDocument } from "../../model/document";
import type { Revisions } from "../../model/settings";
import { sceneMeasure } from "./host/sceneMeasure";
import { compareVersions } from "./compareVersions";
import { newIssueRecord } from "./issueArchive";
import {
  defaultDeliveryOptions,
  issueArchiveName,
  issueChecks,
  issueFiles,
  issuesFolderName,
  markPassIssued,
  passToIssue,
  revisedHeaderPreview,
} from "./issuing";

function script(title: string, revisions?: Revisions): BrevaneDocument {
  const document = createEmptyDocument(title);
  const elements = [
    { id: "h", type: "scene_heading" as const, text: "INT. ROOM - DAY" },
    {
      id: "a",
      type: "action" as const,
      text: "A line.",
      ...(revisions && { revisions: [{ set: 1, from: 0, to: 2 }] }),
    },
  ];
  const settings = { ...document.project.settings, ...(revisions && { revisions }) };
  return { ...document, project: { ...document.project, elements, settings } };
}

const blue: Revisions = {
  mode: true,
  current: 1,
  sets: [{ id: 1, name: "Blue Rev.", color: "#2563c9", mark: "*", started: "2026-03-01" }],
};

describe("a first issue without passes", () => {
  const document = script("Pilot");
  const subject = passToIssue(document)!;
  const diff = compareVersions(null, document, sceneMeasure, null);

  it("issues the production draft with the first-issue and page-lock checks", () => {
    expect(subject).toEqual({ pass: null, name: "Production Draft" });
    const checks = issueChecks(document, null, diff, subject, 0);
    expect(checks.map((check) => [check.title, check.status])).toEqual([
      ["First issue", "info"],
      ["Pages are not locked", "warning"],
    ]);
  });

  it("delivers the full script and a summary, and stores no pass", () => {
    const files = issueFiles(document, subject, defaultDeliveryOptions, diff, "2026-03-05", null);
    expect(files.map((file) => file.name)).toEqual([
      "Pilot - Production Draft 03-05-2026 - Full Script.pdf",
      "Pilot - Production Draft 03-05-2026 - Change Summary.pdf",
    ]);
    expect(files[1]!.options.report!.title).toBe("Production Draft \u2014 Change Summary");
    const issued = newIssueRecord(markPassIssued(document, subject, "2026-03-05"), {
      issued_at: "2026-03-05T10:00:00.000Z",
      issued_by: "",
      notes: "",
      files: [],
    });
    expect(issued.project.issues![0]).not.toHaveProperty("pass");
  });
});

describe("issuing a pass", () => {
  it("marks the pass issued, turns Revision Mode off and has nothing more to issue", () => {
    const document = script("Pilot", blue);
    const subject = passToIssue(document)!;
    expect(subject.name).toBe("Blue Rev.");
    const archived = markPassIssued(document, subject, "2026-03-05");
    expect(archived.project.settings.revisions).toEqual({
      current: 1,
      sets: [{ ...blue.sets![0], issued: "2026-03-05" }],
    });
    expect(passToIssue(archived)).toBeNull();
    expect(revisedHeaderPreview(document, subject, "2026-03-05")).toBe("Blue Rev. 03/05/2026");
  });

  it("fails the checks against an earlier issue without locks or marks", () => {
    let document = script("Pilot");
    document = newIssueRecord(document, {
      issued_at: "2026-03-01T10:00:00.000Z",
      issued_by: "",
      notes: "",
      files: [],
    });
    document = {
      ...document,
      project: { ...document.project, settings: { ...document.project.settings, revisions: blue } },
    };
    const previous = { ...document };
    const subject = passToIssue(document)!;
    const diff = compareVersions(previous, document, sceneMeasure, 1);
    const checks = issueChecks(document, previous, diff, subject, 0);
    expect(checks.map((check) => `${check.id}:${check.status}`)).toEqual([
      "locked:fail",
      "pages:pass",
      "scenes:pass",
      "marks:fail",
      "unmarked:pass",
      "marked:pass",
      "header:pass",
    ]);
    const files = issueFiles(
      document,
      subject,
      defaultDeliveryOptions,
      diff,
      "2026-03-05",
      previous,
    );
    // Nothing changed: revised pages only, shown as the active pass.
    expect(files.map((file) => file.name)).toEqual([
      "Pilot - Blue Rev. 03-05-2026 - Revised Pages.pdf",
    ]);
    expect(files[0]!.document.project.settings.revisions?.shown).toBe("active");
    expect(files[0]!.options.revisedOnly).toBe(true);
  });
});

describe("archive names", () => {
  it.each([
    [
      "Act 1: The Pilot/Cold Open",
      "Act 1- The Pilot-Cold Open Issues",
      "Act 1- The Pilot-Cold Open - Blue Rev. 03-05-2026",
    ],
    ["  ", "Untitled Screenplay Issues", "Untitled Screenplay - Blue Rev. 03-05-2026"],
    ['A  "B"**?', "A  -B- Issues", "A -B- - Blue Rev. 03-05-2026"],
  ])("%j", (title, folder, archive) => {
    const document = script(title);
    expect(issuesFolderName(document)).toBe(folder);
    expect(issueArchiveName(document, { name: "Blue Rev." }, "2026-03-05")).toBe(archive);
  });
});
