import { describe, expect, it } from "vitest";
import {
  createEmptyDocument,
  type BrevaneDocument,
  type ScreenplayElement,
} from "../../model/document";
import {
  documentAtIssue,
  formatIssueDate,
  issuedVersionCopy,
  issueSnapshotOf,
  latestIssuedDocument,
  newIssueRecord,
} from "./issueArchive";

const element = (id: string, text: string): ScreenplayElement => ({ id, type: "action", text });

function withElements(document: BrevaneDocument, elements: ScreenplayElement[]): BrevaneDocument {
  return { ...document, project: { ...document.project, elements } };
}

function issue(document: BrevaneDocument, id: string): BrevaneDocument {
  return newIssueRecord(document, {
    id,
    issued_at: "2026-03-05T10:00:00.000Z",
    issued_by: "",
    notes: "",
    files: [],
  });
}

describe("issue snapshots", () => {
  it("stores only changes after the first issue and rebuilds every issue as it stood", () => {
    let doc = withElements(createEmptyDocument("Pilot"), [
      element("a", "one"),
      element("b", "two"),
    ]);
    doc = issue(doc, "i1");
    const first = doc.project.issues![0]!.snapshot;
    expect(first.order).toEqual(["a", "b"]);
    expect(first.elements).toHaveLength(2);
    expect(first.title_page).toBeDefined();
    expect(first.settings).toBeDefined();

    // b edited after issue 1, then deleted before issue 3.
    doc = issue(withElements(doc, [element("a", "one"), element("b", "two, edited")]), "i2");
    expect(doc.project.issues![1]!.snapshot).toEqual({
      order: ["a", "b"],
      elements: [element("b", "two, edited")],
    });
    doc = issue(withElements(doc, [element("a", "one")]), "i3");
    expect(doc.project.issues![2]!.snapshot).toEqual({ order: ["a"] });

    expect(documentAtIssue(doc, "i1")!.project.elements).toEqual([
      element("a", "one"),
      element("b", "two"),
    ]);
    expect(documentAtIssue(doc, "i2")!.project.elements[1]!.text).toBe("two, edited");
    expect(latestIssuedDocument(doc)!.project.elements).toEqual([element("a", "one")]);
    // Everything outside the script is today's.
    expect(documentAtIssue(doc, "i1")!.project.issues).toHaveLength(3);

    // A copy of the second issue keeps the archive up to it, rebuilds alike and has its own id;
    // today's notes stay only where their text is in that version.
    const note = (id: string, element: string, to: number) => ({
      id,
      text: id,
      anchor: { from: { element_id: element, offset: 0 }, to: { element_id: element, offset: to } },
    });
    doc = {
      ...doc,
      project: {
        ...doc.project,
        notes: [note("fits", "b", 11), note("too-long", "a", 9), note("gone", "c", 0)],
      },
    };
    const copy = issuedVersionCopy(doc, "i2")!;
    expect(copy.project.notes!.map((entry) => entry.id)).toEqual(["fits"]);
    expect(copy.project.issues!.map((entry) => entry.id)).toEqual(["i1", "i2"]);
    expect(copy.project.id).not.toBe(doc.project.id);
    expect(latestIssuedDocument(copy)!.project.elements).toEqual(copy.project.elements);
    expect(copy.project.elements).toEqual(documentAtIssue(doc, "i2")!.project.elements);
    expect(issuedVersionCopy(doc, "nope")).toBeNull();
  });

  it("does not rebuild from a broken chain, and a new snapshot is then complete", () => {
    const doc = issue(withElements(createEmptyDocument(), [element("a", "one")]), "i1");
    const broken: BrevaneDocument = {
      ...doc,
      project: {
        ...doc.project,
        issues: [{ ...doc.project.issues![0]!, snapshot: { order: ["a", "ghost"], elements: [] } }],
      },
    };
    expect(documentAtIssue(broken, "i1")).toBeNull();
    expect(documentAtIssue(doc, "nope")).toBeNull();
    const noSettings: BrevaneDocument = {
      ...doc,
      project: {
        ...doc.project,
        issues: [{ ...doc.project.issues![0]!, snapshot: { order: [], title_page: {} } }],
      },
    };
    expect(documentAtIssue(noSettings, "i1")).toBeNull();
    expect(issueSnapshotOf(broken).elements).toHaveLength(1);
  });

  it("writes a record's keys in the native order, leaving empty ones out", () => {
    const doc = newIssueRecord(createEmptyDocument(), {
      pass: 2,
      issued_at: "2026-03-05T10:00:00.000Z",
      issued_by: "Ann",
      notes: "",
      files: ["/x/a.pdf"],
    });
    const record = doc.project.issues![0]!;
    expect(Object.keys(record)).toEqual([
      "id",
      "pass",
      "issued_at",
      "issued_by",
      "files",
      "snapshot",
    ]);
    expect(record.id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it("dates an issue by its local day, or by the stored text's start when unreadable", () => {
    const local = new Date(2026, 2, 5, 23, 30).toISOString();
    expect(formatIssueDate({ issued_at: local })).toBe("2026-03-05");
    expect(formatIssueDate({ issued_at: "2026-13-99 garbage" })).toBe("2026-13-99");
  });
});
