import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

import type { UpdateInfo } from "../../app/commandRecords";
import { answerCloseRequest } from "../../app/closing";
import type { DocumentFlows } from "../../app/documentFlows";
import { releaseNoteItems } from "./releaseNotes";
import { updateCommands, type UpdateCommands } from "./updateCommands";
import { UpdateManager } from "./updateManager";
import { UpdatePrompt } from "./UpdatePrompt";

const info = (version: string, extra: Partial<UpdateInfo> = {}): UpdateInfo => ({
  version,
  currentVersion: "1.1.0",
  notes: null,
  date: null,
  downloaded: false,
  ...extra,
});

function fakeNative(found: UpdateInfo | null = info("1.2.0")) {
  const native = {
    found,
    check: vi.fn(async () => native.found),
    download: vi.fn(async (onProgress: (fraction: number | null) => void) => onProgress(0.5)),
    install: vi.fn(async (_reopen: boolean) => {}),
  };
  return native satisfies UpdateCommands;
}

describe("releaseNoteItems", () => {
  it.each([
    ["Faster saving. Fixed a crash.", ["Faster saving.", "Fixed a crash."]],
    ["- Faster saving\r\n* Fixed a crash\n\n", ["Faster saving", "Fixed a crash"]],
    ["  • One line only", ["One line only"]],
    ["Version 2.0 is out", ["Version 2.0 is out"]],
    [
      'Saved! "Quoted" next? (Aside) here. lower stays',
      ["Saved!", '"Quoted" next?', "(Aside) here. lower stays"],
    ],
    ["   \n\t", []],
  ])("%j", (notes, items) => expect(releaseNoteItems(notes)).toEqual(items));
});

describe("UpdateManager", () => {
  it("keeps a postponed version out of background checks but not out of checkNow", async () => {
    const native = fakeNative();
    const manager = new UpdateManager(native);
    await manager.check();
    expect(manager.snapshot()).toEqual({ phase: "available", info: info("1.2.0") });
    manager.postpone();
    await manager.check();
    expect(manager.snapshot().phase).toBe("idle");
    expect(await manager.checkNow()).toBe("available");
    expect(manager.snapshot().phase).toBe("available");
    expect(await manager.checkNow()).toBe("available");
    expect(native.check).toHaveBeenCalledTimes(3);
    native.found = null;
    manager.postpone();
    expect(await manager.checkNow()).toBe("latest");
    native.check.mockRejectedValueOnce("offline host");
    expect(await manager.checkNow()).toBe("failed");
  });

  it("downloads with progress, then stays ready when the writer cancels the restart", async () => {
    const native = fakeNative();
    let allow = false;
    const manager = new UpdateManager(native, async () => allow);
    const seen: unknown[] = [];
    manager.subscribe(() => seen.push(manager.snapshot()));
    await manager.check();
    await manager.restartNow();
    expect(seen).toContainEqual({
      phase: "downloading",
      info: info("1.2.0"),
      progress: 0.5,
      then: "now",
    });
    expect(manager.snapshot()).toEqual({
      phase: "ready",
      info: info("1.2.0", { downloaded: true }),
    });
    expect(native.install).not.toHaveBeenCalled();
    allow = true;
    native.install.mockRejectedValueOnce("The update has not been downloaded.");
    await manager.restartNow();
    expect(native.install).toHaveBeenCalledWith(true);
    expect(manager.snapshot()).toMatchObject({ phase: "failed", then: "now" });
    // Try Again: the info says downloaded, so it goes straight to the install.
    await manager.restartNow();
    expect(native.download).toHaveBeenCalledTimes(1);
    expect(native.install).toHaveBeenCalledTimes(2);
  });

  it("records a failed download and ignores an install that is not ready", async () => {
    const native = fakeNative();
    native.download.mockRejectedValueOnce("could not download");
    const manager = new UpdateManager(native);
    await manager.check();
    expect(await manager.download("quit")).toBe(false);
    expect(manager.snapshot()).toMatchObject({
      phase: "failed",
      message: "could not download",
      then: "quit",
    });
    await manager.installIfReady();
    expect(native.install).not.toHaveBeenCalled();
  });

  describe("timers", () => {
    beforeEach(() => vi.useFakeTimers({ now: 1_000_000_000 }));
    afterEach(() => vi.useRealTimers());

    it("checks after 15 s, every 4 hours, and online only 10 minutes after the last check", async () => {
      const native = fakeNative(null);
      const manager = new UpdateManager(native);
      const stop = manager.start();
      await vi.advanceTimersByTimeAsync(14_999);
      expect(native.check).toHaveBeenCalledTimes(0);
      await vi.advanceTimersByTimeAsync(1);
      expect(native.check).toHaveBeenCalledTimes(1);
      await vi.advanceTimersByTimeAsync(599_000);
      window.dispatchEvent(new Event("online"));
      expect(native.check).toHaveBeenCalledTimes(1);
      await vi.advanceTimersByTimeAsync(1_000);
      window.dispatchEvent(new Event("online"));
      expect(native.check).toHaveBeenCalledTimes(2);
      await vi.advanceTimersByTimeAsync(14_400_000 - 615_000);
      expect(native.check).toHaveBeenCalledTimes(3);
      stop();
      window.dispatchEvent(new Event("online"));
      await vi.advanceTimersByTimeAsync(14_400_000);
      expect(native.check).toHaveBeenCalledTimes(3);
    });
  });
});

describe("updateCommands", () => {
  it("listens for progress only while the download runs", async () => {
    const stop = vi.fn();
    let deliver: (payload: { downloaded: number; total: number | null }) => void = () => {};
    const send = vi.fn(async (name: string) => {
      if (name === "update_download") {
        deliver({ downloaded: 50, total: 200 });
        deliver({ downloaded: 300, total: null });
        deliver({ downloaded: 1, total: 0 });
        throw "There is no update to download.";
      }
      return null;
    });
    const commands = updateCommands(send as never, async (_event, handler) => {
      deliver = (payload) => handler({ payload });
      return stop;
    });
    const fractions: (number | null)[] = [];
    await expect(commands.download((f) => fractions.push(f))).rejects.toBe(
      "There is no update to download.",
    );
    expect(fractions).toEqual([0.25, null, null]);
    expect(stop).toHaveBeenCalledTimes(1);
    await commands.install(true);
    expect(send).toHaveBeenLastCalledWith("update_install", { reopen: true });
  });
});

describe("UpdatePrompt", () => {
  it("shows the phases with their buttons and notes", async () => {
    const native = fakeNative(info("1.2.0", { notes: "Faster saving. Fixed a crash." }));
    const manager = new UpdateManager(native, async () => false);
    render(<UpdatePrompt manager={manager} />);
    expect(screen.queryByRole("status")).toBeNull();
    await act(() => manager.check());
    expect(screen.getByRole("status", { name: "Brevane update" }).textContent).toContain(
      "Brevane 1.2.0 is available",
    );
    fireEvent.click(screen.getByText("What's new"));
    expect(screen.getAllByRole("listitem").map((item) => item.textContent)).toEqual([
      "Faster saving.",
      "Fixed a crash.",
    ]);
    await act(async () => fireEvent.click(screen.getByText("Restart and Update")));
    expect(screen.getByText("Brevane 1.2.0 is ready")).toBeTruthy();
    fireEvent.click(screen.getByText("OK"));
    expect(screen.queryByRole("status")).toBeNull();
  });

  // A failure that trying again cannot mend offers only OK; the network's offers Try Again.
  it.each([
    ["the update's signature does not match the package", "The update could not be verified", "OK"],
    ["the update package could not be read: truncated", "The update package is damaged", "OK"],
    [
      "could not download https://x/p.tar.gz: timed out",
      "The update could not be downloaded",
      "Try Again",
    ],
  ])("tells a failed download %j apart", async (message, title, button) => {
    const native = fakeNative();
    native.download.mockRejectedValueOnce(message);
    const manager = new UpdateManager(native);
    render(<UpdatePrompt manager={manager} />);
    await act(() => manager.check());
    await act(async () => fireEvent.click(screen.getByText("Install When I Quit")));
    const prompt = screen.getByRole("status", { name: "Brevane update" });
    expect(prompt.querySelector(".update-prompt__title")?.textContent).toBe(title);
    const buttons = [...prompt.querySelectorAll("button")].map((shown) => shown.textContent);
    expect(buttons.at(-1)).toBe(button);
    expect(buttons.includes("Try Again")).toBe(button === "Try Again");
  });

  it("offers a copy of the system's package manager no download", async () => {
    const native = fakeNative(info("1.2.0", { systemPackage: true }));
    const manager = new UpdateManager(native);
    render(<UpdatePrompt manager={manager} />);
    await act(() => manager.check());
    const prompt = screen.getByRole("status", { name: "Brevane update" });
    expect(prompt.textContent).toContain(
      "This copy of Brevane is installed by the system's package manager; update it there.",
    );
    expect([...prompt.querySelectorAll("button")].map((shown) => shown.textContent)).toEqual([
      "OK",
    ]);
    expect(await manager.download("now")).toBe(false);
    expect(native.download).not.toHaveBeenCalled();
  });

  it("shows a bar without a value while the length is unknown", async () => {
    const native = fakeNative();
    let finish: () => void = () => {};
    native.download.mockImplementationOnce(async (onProgress) => {
      onProgress(null);
      await new Promise<void>((resolve) => (finish = resolve));
    });
    const manager = new UpdateManager(native);
    render(<UpdatePrompt manager={manager} />);
    await act(() => manager.check());
    let downloading: Promise<boolean> = Promise.resolve(true);
    act(() => {
      downloading = manager.download("quit");
    });
    const bar = screen.getByRole("progressbar");
    expect(bar.getAttribute("aria-valuenow")).toBeNull();
    expect((bar.firstChild as HTMLElement).style.width).toBe("0%");
    expect(screen.getByText(/installed when you quit/)).toBeTruthy();
    await act(async () => {
      finish();
      await downloading;
    });
  });
});

describe("closing", () => {
  // From the editor the recovery copy goes first; from Home (nothing loaded) nothing is asked.
  it.each([
    ["a loaded document", true, ["leave", "clear", "install"]],
    ["the Home screen", false, ["install"]],
  ])("installs a ready update when quitting from %s", async (_where, documentLoaded, steps) => {
    const order: string[] = [];
    const flows = {
      confirmLeave: async () => (order.push("leave"), true),
      recovery: { clear: async () => void order.push("clear") },
      store: { get: () => ({ documentLoaded, document: { project: { id: "p" } } }) },
    } as unknown as DocumentFlows;
    const request = { preventDefault: vi.fn(), defaultPrevented: false };
    await answerCloseRequest(flows, request as never, {
      installIfReady: async () => void order.push("install"),
    });
    expect(order).toEqual(steps);
    expect(request.preventDefault).not.toHaveBeenCalled();
  });
});
