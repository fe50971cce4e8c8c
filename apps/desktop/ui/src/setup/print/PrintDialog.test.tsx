import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fakeInvoker } from "../../../tests/support/fakeInvoker";
import { createEmptyDocument } from "../../model/document";
import { noPrinterText, PrintDialog, type PrintDialogProps } from "./PrintDialog";
import type { PrinterInfo, PrintJobInfo } from "./printRecords";
import { createPrintService } from "./printService";

const letter = { width: 612, height: 792 };
const script = createEmptyDocument("Pilot");
const job = (id: number, pages: number): PrintJobInfo => ({
  job: id,
  pages: Array.from({ length: pages }, () => letter),
});

/** A preview reply: a 2 × 1 image. */
function previewBytes(): ArrayBuffer {
  const bytes = new Uint8Array(16);
  new DataView(bytes.buffer).setUint32(0, 2, true);
  new DataView(bytes.buffer).setUint32(4, 1, true);
  bytes.set([1, 2, 3, 255, 4, 5, 6, 255], 8);
  return bytes.buffer;
}

/** The host faked command by command; print_prepare answers wait until the test settles them. */
function openDialog(overrides: Partial<PrintDialogProps> = {}, printers: PrinterInfo[] = []) {
  const prepared: ((info: PrintJobInfo) => void)[] = [];
  const printed: { resolve: () => void; reject: (message: string) => void }[] = [];
  const invoke = vi.fn((command: string, _args: Record<string, unknown>): Promise<unknown> => {
    switch (command) {
      case "print_prepare":
        return new Promise((resolve) => prepared.push(resolve));
      case "print_preview":
        return Promise.resolve(previewBytes());
      case "list_printers":
        return Promise.resolve(printers);
      case "print_pages":
        return new Promise((resolve, reject) =>
          printed.push({ resolve: () => resolve(null), reject }),
        );
      default:
        return Promise.resolve(null);
    }
  });
  const service = createPrintService(fakeInvoker(invoke));
  const props: PrintDialogProps = {
    initial: {
      format: "pdf",
      content: "script",
      titlePage: true,
      castList: false,
      watermark: true,
    },
    summary: {
      pages: 3,
      hasTitlePage: true,
      cards: 0,
      beats: 0,
      cast: 2,
      revised: false,
      tagged: false,
      watermark: "",
      baseName: "Pilot",
      exportsFolder: null,
    },
    title: "Pilot",
    desktop: true,
    prepare: (choice) =>
      service.prepare(script, { content: choice.content, castList: choice.castList }),
    service,
    readPrefs: () => undefined,
    writePrefs: vi.fn(),
    onEditWatermark: vi.fn(),
    onExportPdf: vi.fn(),
    onPrinted: vi.fn(),
    onClose: vi.fn(),
    ...overrides,
  };
  const view = render(<PrintDialog {...props} />);
  const calls = (command: string) =>
    invoke.mock.calls.filter(([name]) => name === command).map(([, args]) => args);
  return { props, view, prepared, printed, calls };
}

const wait = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe("the print dialog", () => {
  const putImageData = vi.fn();
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(
      () =>
        ({
          createImageData: (width: number, height: number) => ({
            data: new Uint8ClampedArray(width * height * 4),
          }),
          putImageData,
        }) as unknown as CanvasRenderingContext2D,
    );
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    putImageData.mockClear();
  });

  it("prepares once 150 ms after the last change, releases stale jobs and draws the preview", async () => {
    const { view, prepared, calls } = openDialog();
    await wait(100);
    fireEvent.click(screen.getByLabelText("Cast list"));
    await wait(100);
    expect(calls("print_prepare")).toEqual([]);
    await wait(50);
    expect(calls("print_prepare")).toEqual([
      { document: script, options: { content: "script", castList: true } },
    ]);

    // The choice changes before the answer: that answer is released at once.
    fireEvent.click(screen.getByLabelText("Cast list"));
    await wait(150);
    expect(calls("print_prepare")).toHaveLength(2);
    await act(async () => prepared[0]!(job(1, 5)));
    expect(calls("print_release")).toEqual([{ job: 1 }]);
    expect(screen.getByText("Preparing pages…")).toBeTruthy();

    await act(async () => prepared[1]!(job(2, 3)));
    expect(screen.getByText("Page 1 of 3")).toBeTruthy();
    expect(calls("print_preview")).toEqual([{ job: 2, page: 0, width: 600 }]);
    const canvas = screen.getByRole("img", { name: "Page 1" }) as HTMLCanvasElement;
    expect([canvas.width, canvas.height]).toEqual([2, 1]);
    const drawn = putImageData.mock.calls[0]![0] as { data: Uint8ClampedArray };
    expect([...drawn.data]).toEqual([1, 2, 3, 255, 4, 5, 6, 255]);

    view.unmount();
    expect(calls("print_release")).toEqual([{ job: 1 }, { job: 2 }]);
  });

  it("prints the typed range with what the printer can do and keeps the chosen sides", async () => {
    const office = { name: "Office", isDefault: true, duplex: false, color: true };
    const { props, prepared, printed, calls } = openDialog(
      { readPrefs: () => ({ duplex: "long_edge", collate: true }) },
      [{ name: "Lab", isDefault: false, duplex: true, color: true }, office],
    );
    await wait(150);
    await act(async () => prepared[0]!(job(4, 3)));
    expect((screen.getByLabelText("Sides") as HTMLSelectElement).value).toBe("off");

    const range = screen.getByLabelText("Pages to print");
    fireEvent.change(range, { target: { value: "8" } });
    expect(screen.getByRole("alert").textContent).toBe("There are only 3 pages.");
    const print = screen.getByRole("button", { name: "Print" }) as HTMLButtonElement;
    expect(print.disabled).toBe(true);
    fireEvent.change(range, { target: { value: "2-3" } });
    fireEvent.change(screen.getByLabelText("Copies"), { target: { value: "2" } });
    expect(screen.getByText("2 pages × 2 copies · 4 sheets of paper")).toBeTruthy();

    fireEvent.click(print);
    await act(async () => printed[0]!.reject("the printer is offline"));
    expect(screen.getByText("Printing failed: the printer is offline")).toBeTruthy();
    fireEvent.click(print);
    await act(async () => printed[1]!.resolve());

    expect(calls("print_pages")[1]).toEqual({
      settings: {
        job: 4,
        printer: "Office",
        copies: 2,
        collate: true,
        pages: [1, 2],
        duplex: "off",
        color: true,
        title: "Pilot",
      },
    });
    expect(props.writePrefs).toHaveBeenCalledWith({
      printer: "Office",
      duplex: "long_edge",
      color: true,
      collate: true,
    });
    expect(props.onPrinted).toHaveBeenCalledWith(
      props.initial,
      "Sent 2 copies of 2 pages to Office.",
    );
  });

  it("without a printer says so and offers a PDF of the same pages", async () => {
    const { props } = openDialog();
    await wait(1000);
    expect(screen.getByText(noPrinterText)).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Export PDF…" }));
    expect(props.onExportPdf).toHaveBeenCalledWith(
      expect.objectContaining({ content: "script", titlePage: true }),
    );
    expect((screen.getByRole("button", { name: "Print" }) as HTMLButtonElement).disabled).toBe(
      true,
    );
  });

  it("with a printer offers no PDF instead", async () => {
    openDialog({}, [{ name: "Office", isDefault: true, duplex: false, color: false }]);
    await wait(1000);
    expect(screen.queryByText(noPrinterText)).toBeNull();
    expect(screen.queryByRole("button", { name: "Export PDF…" })).toBeNull();
  });

  it("never calls the host outside the desktop app", async () => {
    const { calls } = openDialog({ desktop: false });
    await wait(1000);
    expect([...calls("print_prepare"), ...calls("list_printers")]).toEqual([]);
    expect(screen.getByText("Printing works in the Brevane desktop app.")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Print" }) as HTMLButtonElement).disabled).toBe(
      true,
    );
  });
});
