import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ImportSummaryDialog } from "../fdxImport/ImportSummaryDialog";
import { CoverDialog } from "./CoverDialog";
import { emptyCoverForm } from "./coverForm";
import { TitlePageEditor } from "./TitlePageEditor";

describe("CoverDialog", () => {
  it("builds only with a title, showing the message until one is typed", () => {
    const onBuild = vi.fn();
    render(
      <CoverDialog
        initial={{ ...emptyCoverForm("US"), writers: ["Jane Doe"] }}
        page={{}}
        pageSize="letter"
        replacesEdits={false}
        onBuild={onBuild}
        onClose={() => {}}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Build title page" }));
    expect(screen.getByText("Give your screenplay a title.")).toBeTruthy();
    expect(onBuild).not.toHaveBeenCalled();
    fireEvent.change(screen.getByRole("textbox", { name: /^Screenplay title/ }), {
      target: { value: "Heist" },
    });
    expect(screen.queryByText("Give your screenplay a title.")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Build title page" }));
    expect(onBuild).toHaveBeenCalledWith(expect.objectContaining({ title: "Heist" }));
  });

  it("checks Screenplay by and disables Written by for an adaptation", () => {
    render(
      <CoverDialog
        initial={{ ...emptyCoverForm("US"), sourceKind: "novel" }}
        page={{}}
        pageSize="letter"
        replacesEdits={true}
        onBuild={() => {}}
        onClose={() => {}}
      />,
    );
    const written = screen.getByRole("radio", { name: /^Written by/ }) as HTMLInputElement;
    const screenplay = screen.getByRole("radio", { name: /^Screenplay by/ }) as HTMLInputElement;
    expect(written.disabled).toBe(true);
    expect(screenplay.checked).toBe(true);
    expect(screen.getByText(/Building replaces the text now on your title page/)).toBeTruthy();
  });
});

describe("TitlePageEditor", () => {
  const props = {
    pageSize: "letter" as const,
    zoom: 1,
    undoLabel: null,
    onChange: () => {},
    onAuthorsChange: () => {},
    onLinesChange: () => {},
    onUseFields: () => {},
    onToggleUnderline: () => {},
    onOpenTovikCover: () => {},
    onUndo: () => {},
    onBack: () => {},
  };

  it("shows the episode block while toggled or filled, and locks the toggle when filled", () => {
    const { rerender } = render(<TitlePageEditor {...props} page={{}} />);
    expect(screen.queryByLabelText(/TV only/)).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Episode title" }));
    expect(screen.getByLabelText(/TV only/)).toBeTruthy();
    rerender(<TitlePageEditor {...props} page={{ episode: '"Pilot"' }} />);
    expect(
      (screen.getByRole("button", { name: "Episode title" }) as HTMLButtonElement).disabled,
    ).toBe(true);
  });

  it("edits kept lines: Enter splits, Delete line needs two lines", () => {
    const onLinesChange = vi.fn();
    render(
      <TitlePageEditor
        {...props}
        page={{ as_written: [{ text: "ONE TWO" }] }}
        onLinesChange={onLinesChange}
      />,
    );
    expect(
      (screen.getByRole("button", { name: "Delete line" }) as HTMLButtonElement).disabled,
    ).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Title page line 1: ONE TWO" }));
    const box = screen.getByLabelText("Title page line 1") as HTMLInputElement;
    box.setSelectionRange(3, 3);
    fireEvent.keyDown(box, { key: "Enter" });
    expect(onLinesChange).toHaveBeenCalledWith([{ text: "ONE" }, { text: " TWO" }]);
  });
});

describe("ImportSummaryDialog", () => {
  it("says what was kept and offers the title page when it was kept as written", () => {
    const onOpenTitlePage = vi.fn();
    render(
      <ImportSummaryDialog
        fileName="Heist.fdx"
        report={{
          kept: ["Smart Type lists"],
          changed: [],
          title_page_as_written: true,
          page_size_assumed: false,
        }}
        language={{ kind: "missing", name: "Finnish", current: "English (United States)" }}
        onOpenTitlePage={onOpenTitlePage}
        onClose={() => {}}
      />,
    );
    expect(screen.getByText("Smart Type lists")).toBeTruthy();
    expect(screen.queryByText("Shown differently")).toBeNull();
    expect(screen.queryByText("Page size")).toBeNull();
    expect(screen.getByText(/Brevane has no Finnish dictionary yet/)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Open Title Page" }));
    expect(onOpenTitlePage).toHaveBeenCalled();
  });

  it("names the page size used when the file names none, and where to change it", () => {
    render(
      <ImportSummaryDialog
        fileName="Heist.fdx"
        report={{ kept: [], changed: [], title_page_as_written: false, page_size_assumed: true }}
        language={null}
        onOpenTitlePage={() => {}}
        onClose={() => {}}
      />,
    );
    expect(screen.getByRole("heading", { name: "Page size" })).toBeTruthy();
    expect(screen.getByText(/laid out on US Letter pages/).textContent).toContain(
      "Document → Page Size",
    );
  });
});
