import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { createEmptyDocument } from "../../model/document";
import type { DocumentSettings } from "../../model/settings";
import { PageSetupDialogs, type PageSetupDialog } from "./PageSetupDialogs";
import { cleanWatermarkText } from "../export/watermarkText";
import { readTargetPages } from "./TargetLengthDialog";

function open(which: PageSetupDialog, settings: Partial<DocumentSettings> = {}) {
  const document = createEmptyDocument("Pilot");
  document.project.settings = { ...document.project.settings, ...settings };
  const onApply = vi.fn();
  const onClose = vi.fn();
  render(
    <PageSetupDialogs
      which={which}
      document={document}
      pageCount={12}
      onOpen={() => {}}
      onApply={onApply}
      onClose={onClose}
    />,
  );
  return { onApply, onClose };
}

const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

describe("the page setup dialogs", () => {
  afterEach(() => vi.useRealTimers());

  it.each([
    ["  Jo\tAnn\u0007\n Smith ", "Jo Ann Smith"],
    ["x".repeat(200), "x".repeat(80)],
    ["   ", ""],
  ])("cleans the watermark %j to %j", (text, clean) => {
    expect(cleanWatermarkText(text)).toBe(clean);
  });

  it("removes a watermark cleared to spaces and cannot save an empty new one", () => {
    const existing = open("watermark", { watermark: "Jo Smith" });
    fireEvent.change(screen.getByLabelText("Watermark text"), { target: { value: "   " } });
    fireEvent.click(button("Save"));
    expect(existing.onApply).toHaveBeenCalledWith(
      expect.not.objectContaining({ watermark: expect.anything() }),
      "Watermark removed.",
    );
    document.body.innerHTML = "";
    open("watermark");
    expect(button("Save").disabled).toBe(true);
  });

  it("turning numbering on leaves page 1 unnumbered unless asked", () => {
    const { onApply } = open("pageNumbers");
    expect((screen.getByLabelText(/Number page 1/) as HTMLInputElement).checked).toBe(false);
    fireEvent.click(screen.getByLabelText(/Number pages/));
    fireEvent.click(button("Bottom centre"));
    fireEvent.click(button("OK"));
    const [settings, message] = onApply.mock.calls[0]!;
    expect(settings).toMatchObject({
      page_numbers: true,
      skip_first_page_number: true,
      page_number_format: { position: "bottom_center" },
    });
    expect(message).toBe("Pages are numbered from page 2.");
  });

  it("inserts a field into the last box, cut to 100 characters, and previews page 2", () => {
    vi.useFakeTimers();
    const { onApply } = open("headerFooter", {
      page_numbers: true,
      header: { right: "DRAFT" },
    });
    const left = screen.getAllByLabelText("Left")[0] as HTMLInputElement;
    fireEvent.change(left, { target: { value: "a".repeat(99) } });
    left.setSelectionRange(99, 99);
    fireEvent.click(button("Page number"));
    act(() => vi.runAllTimers());
    expect(left.value).toBe(`${"a".repeat(99)}{`);
    const slots = [...document.querySelectorAll(".page-sketch__slot")].map((s) => s.textContent);
    expect(slots[2]).toBe("DRAFT   2.");
    fireEvent.paste(screen.getAllByLabelText("Centre")[1]!, {
      clipboardData: { getData: () => "one\r\n\ntwo" },
    });
    fireEvent.click(button("OK"));
    expect(onApply.mock.calls[0]![0].footer).toEqual({ center: "one two" });
  });

  it("holds back margins out of range and reports the lines per page", () => {
    const { onApply } = open("margins");
    expect(screen.getByRole("status").textContent).toBe("54 lines per page (standard).");
    expect(button("Standard").disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Top"), { target: { value: "0.4" } });
    expect(screen.getByRole("status").textContent).toBe(
      "Top and bottom margins must be between 0.5 and 3 inches.",
    );
    expect(button("OK").disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Top"), { target: { value: "1.5" } });
    fireEvent.change(screen.getByLabelText("Bottom"), { target: { value: "1.5" } });
    expect(screen.getByRole("status").textContent).toBe("48 lines per page (standard is 54).");
    fireEvent.click(button("OK"));
    expect(onApply).toHaveBeenCalledWith(
      expect.objectContaining({ margins: { top: 1.5, bottom: 1.5, header: 0.5, footer: 0.5 } }),
      "Margins saved: 48 lines per page.",
    );
  });

  it.each([
    ["12.5", null],
    ["0", null],
    ["1001", null],
    ["", null],
    ["1000", 1000],
  ])("reads the target length %j as %j", (text, pages) => {
    expect(readTargetPages(text)).toBe(pages);
  });

  it.each([
    [60, "60", "Save", null],
    [undefined, "30", "Save", { target_pages: 30, message: "Target length: 30 pages." }],
    [
      60,
      "60",
      "Use the default (30)",
      { target_pages: undefined, message: "Target length: 30 pages." },
    ],
  ])("target %j, field %j, %s stores %j", (initial, field, press, stored) => {
    const { onApply, onClose } = open("targetLength", { target_pages: initial });
    expect((screen.getByLabelText("Pages") as HTMLInputElement).value).toBe(field);
    fireEvent.click(button(press));
    if (stored === null) {
      expect([onApply.mock.calls.length, onClose.mock.calls.length]).toEqual([0, 1]);
    } else {
      const [settings, message] = onApply.mock.calls[0]!;
      expect([settings.target_pages, message]).toEqual([stored.target_pages, stored.message]);
    }
  });
});
