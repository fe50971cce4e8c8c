import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { defaultExportChoice, type ExportChoice, type ExportSummary } from "./exportChoice";
import { ExportDialog } from "./ExportDialog";

const summary: ExportSummary = {
  pages: 1,
  hasTitlePage: true,
  cards: 12,
  beats: 0,
  cast: 1200,
  revised: false,
  tagged: false,
  watermark: "",
  baseName: "Heist",
  exportsFolder: "Documents › Brevane › Exports",
};

function open(
  initial: Partial<ExportChoice>,
  props: { exporting?: boolean; preview?: boolean } = {},
) {
  const onExport = vi.fn();
  const onPreview = vi.fn();
  render(
    <ExportDialog
      initial={{ ...defaultExportChoice, ...initial }}
      summary={summary}
      exporting={props.exporting ?? false}
      onExport={onExport}
      {...(props.preview === false ? {} : { onPreview })}
      onClose={() => {}}
    />,
  );
  return { onExport, onPreview };
}

const radio = (name: RegExp) => screen.getByRole("radio", { name }) as HTMLInputElement;
const target = () => document.querySelector(".export-dialog__target")!.textContent;

describe("the Export dialog", () => {
  it("shows the contents with their details and exports the changed choice", () => {
    const { onExport } = open({ content: "beat_board", revisedOnly: true });
    expect(radio(/Beat Board/).disabled).toBe(true);
    expect(radio(/^Script/).checked).toBe(true);
    expect(screen.getByText("The board is empty")).toBeTruthy();
    expect(screen.getByText(/1,200 characters/)).toBeTruthy();
    expect(screen.getByText("1 page")).toBeTruthy();
    expect((screen.getByLabelText("Revised pages only") as HTMLInputElement).disabled).toBe(true);
    expect(target()).toBe("Saves as Heist.pdf in Documents › Brevane › Exports");

    fireEvent.click(radio(/Index Cards/));
    expect(target()).toContain("Heist - Index Cards.pdf");
    expect(screen.queryByLabelText("Title page")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Export" }));
    expect(onExport).toHaveBeenCalledWith(
      { ...defaultExportChoice, content: "index_cards", revisedOnly: true },
      false,
    );
  });

  it("previews a PDF only, keeping the button in place but disabled for other formats", () => {
    const { onExport, onPreview } = open({});
    fireEvent.click(screen.getByRole("button", { name: "Preview" }));
    expect(onPreview).toHaveBeenCalledOnce();
    fireEvent.click(radio(/Final Draft/));
    const preview = screen.getByRole("button", { name: "Preview" }) as HTMLButtonElement;
    expect(preview.disabled).toBe(true);
    fireEvent.click(preview);
    expect(onPreview).toHaveBeenCalledOnce();
    expect(screen.getByText(/to open in Final Draft and most other/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Export As…" }));
    expect(onExport).toHaveBeenCalledWith(expect.objectContaining({ format: "fdx" }), true);
  });

  it("waits while an export runs", () => {
    const { onExport } = open({}, { exporting: true });
    for (const name of ["Preview", "Export As…", "Export"])
      expect((screen.getByRole("button", { name }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.submit(document.querySelector(".export-dialog form")!);
    expect(onExport).not.toHaveBeenCalled();
  });

  it("offers no preview where the frame gives none", () => {
    open({}, { preview: false });
    expect(screen.queryByRole("button", { name: "Preview" })).toBeNull();
  });
});
