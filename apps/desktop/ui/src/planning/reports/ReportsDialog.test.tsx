import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ScreenplayElement } from "../../model/document";
import { ReportsDialog, type ReportsDialogProps } from "./ReportsDialog";

const props = (elements: ScreenplayElement[]): ReportsDialogProps => ({
  elements,
  profiles: [],
  scenes: [],
  pageSize: "letter",
  initialKind: "scenes",
  exporting: false,
  onExport: vi.fn(),
  onOpen: vi.fn(),
  onClose: vi.fn(),
});

describe("ReportsDialog", () => {
  it("shows the empty message and disables export without rows", () => {
    render(
      <ReportsDialog
        {...props([{ id: "a", type: "action", text: "Dawn." } as ScreenplayElement])}
      />,
    );
    expect(
      screen.getByText(
        "No scenes match. Scenes appear here as soon as the script has a scene heading.",
      ),
    ).toBeTruthy();
    expect(screen.getByRole("button", { name: "Export As…" })).toHaveProperty("disabled", true);
    expect(screen.getByRole("button", { name: "Export PDF" })).toHaveProperty("disabled", true);
  });

  it("opens a row's element on double-click and exports the visible table", () => {
    const p = props([
      { id: "h1", type: "scene_heading", text: "int. house - day" } as ScreenplayElement,
    ]);
    render(<ReportsDialog {...p} />);
    fireEvent.doubleClick(screen.getByText("INT. HOUSE - DAY"));
    expect(p.onOpen).toHaveBeenCalledWith("h1");
    fireEvent.click(screen.getByRole("button", { name: "Export PDF" }));
    expect(p.onExport).toHaveBeenCalledWith(
      expect.objectContaining({ title: "Scene Report" }),
      false,
    );
    fireEvent.click(screen.getByRole("tab", { name: "Locations" }));
    expect(screen.getByPlaceholderText("Find a location")).toBeTruthy();
    expect(screen.getByText("HOUSE · 1 scene, 1/8 page")).toBeTruthy();
  });
});
