import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createEmptyDocument, type BrevaneDocument } from "../../model/document";
import { sceneMeasure } from "./host/sceneMeasure";
import { newIssueRecord } from "./issueArchive";
import { isPageLockGuideHidden, PageLockGuideDialog } from "./PageLockGuideDialog";
import { RevisionHistoryDialog } from "./RevisionHistoryDialog";

afterEach(() => {
  cleanup();
  localStorage.clear();
});

/** Two issues of one line: "Rain." then "Rain falls.", the second with a plain file name. */
function twoIssues(): BrevaneDocument {
  let doc = createEmptyDocument("Pilot");
  for (const [index, text] of ["Rain.", "Rain falls."].entries()) {
    const elements = [{ id: "a", type: "action" as const, text }];
    doc = newIssueRecord(
      { ...doc, project: { ...doc.project, elements } },
      {
        id: `i${index + 1}`,
        issued_at: `2026-03-0${index + 1}T12:00:00.000Z`,
        issued_by: "",
        notes: "",
        files: index === 1 ? ["Pilot - Full Script.pdf"] : [],
      },
    );
  }
  return doc;
}

function history(document: BrevaneDocument, filePath: (entry: string) => string | null) {
  const props = {
    onSaveCopy: vi.fn(),
    onExport: vi.fn(),
    onOpenFile: vi.fn(),
    onRevealFile: vi.fn(),
  };
  render(
    <RevisionHistoryDialog
      document={document}
      native
      measure={sceneMeasure}
      filePath={(_issue, entry) => filePath(entry)}
      onJump={() => {}}
      onClose={() => {}}
      {...props}
    />,
  );
  return props;
}

describe("Revision History", () => {
  it("compares the newest issue with today's script and opens its files", () => {
    const props = history(twoIssues(), (entry) => `/exports/Pilot Issues/x/${entry}`);
    expect(screen.getByText("No changes.")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Pilot - Full Script.pdf" }));
    expect(props.onOpenFile).toHaveBeenCalledWith(
      "/exports/Pilot Issues/x/Pilot - Full Script.pdf",
    );
    fireEvent.click(screen.getByRole("button", { name: "Show in folder" }));
    expect(props.onRevealFile).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "Export PDF…" }));
    expect(props.onExport).toHaveBeenCalledWith("i2");

    // Compared with the first issue, the line changed; another issue resets the comparison.
    const compare = screen.getByLabelText("Compare with") as HTMLSelectElement;
    fireEvent.change(compare, { target: { value: "i1" } });
    expect(screen.getByText(/From Production Draft to Production Draft/)).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { pressed: false })[0]!);
    expect(compare.value).toBe("current");
  });

  it("shows a file as plain text without a path, and warns when a version does not rebuild", () => {
    const doc = twoIssues();
    const issues = doc.project.issues!.map((issue) =>
      issue.id === "i1" ? { ...issue, snapshot: { order: ["ghost"] } } : issue,
    );
    history({ ...doc, project: { ...doc.project, issues } }, () => null);
    expect(screen.queryByRole("button", { name: "Pilot - Full Script.pdf" })).toBeNull();
    expect(screen.getByText("Pilot - Full Script.pdf")).toBeTruthy();
    expect(screen.getByText("This version could not be rebuilt from the archive.")).toBeTruthy();
  });
});

describe("the page-lock guide", () => {
  it.each([
    [false, false],
    [true, true],
  ])("with the box ticked %s is hidden next time: %s", (tick, hidden) => {
    const onClose = vi.fn();
    render(<PageLockGuideDialog onClose={onClose} />);
    if (tick) fireEvent.click(screen.getByRole("checkbox", { name: "Don't show this again" }));
    fireEvent.click(screen.getByRole("button", { name: "OK" }));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(isPageLockGuideHidden()).toBe(hidden);
  });
});
