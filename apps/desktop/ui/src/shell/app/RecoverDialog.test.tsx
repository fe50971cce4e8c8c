import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { RecoveryEntry } from "../../app/commandRecords";
import { damagedCopyText, savedSinceText } from "../../app/recoveryLabels";
import { RecoverDialog } from "./RecoverDialog";

const now = Date.now();
const unsaved: RecoveryEntry = {
  key: "u1",
  kind: "unsaved",
  screenplayId: "s1",
  title: "Pilot",
  time: now,
  path: "/home/a/Pilot.brevane",
  name: null,
};
const saved: RecoveryEntry = { ...unsaved, key: "v1", kind: "saved", path: null, time: now - 1 };

function dialog(list: () => Promise<RecoveryEntry[]>, remove = vi.fn(() => Promise.resolve())) {
  const onOpen = vi.fn();
  render(<RecoverDialog list={list} remove={remove} onOpen={onOpen} onClose={() => {}} />);
  return { remove, onOpen };
}

describe("RecoverDialog", () => {
  it("lists unsaved work with its path and earlier versions under their screenplay", async () => {
    const { onOpen } = dialog(() => Promise.resolve([unsaved, saved]));
    const item = (await screen.findByText("Pilot", { selector: ".recover__name" })).closest("li")!;
    expect(item.textContent).toContain("/home/a/Pilot.brevane");
    expect(screen.getByRole("heading", { level: 4 }).textContent).toBe("Pilot");
    fireEvent.click(screen.getByRole("button", { name: "Open unsaved work of Pilot" }));
    expect(onOpen).toHaveBeenCalledWith(unsaved);
  });

  it("asks before deleting, withdraws the question for another entry, and lists again", async () => {
    const list = vi
      .fn<() => Promise<RecoveryEntry[]>>()
      .mockResolvedValueOnce([unsaved, saved])
      .mockResolvedValueOnce([saved]);
    const { remove } = dialog(list);
    fireEvent.click(await screen.findByRole("button", { name: "Delete unsaved work of Pilot" }));
    expect(screen.getByRole("group", { name: "Delete unsaved work of Pilot?" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: /^Delete Pilot, saved / }));
    expect(screen.queryByRole("group", { name: "Delete unsaved work of Pilot?" })).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Delete unsaved work of Pilot" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(remove).toHaveBeenCalledWith("u1");
    await screen.findByText("Nothing was left unsaved.");
  });

  it("marks a copy older than its file, and offers a damaged one only to delete", async () => {
    const { onOpen } = dialog(() =>
      Promise.resolve([
        { ...unsaved, savedSince: true },
        { ...unsaved, key: "u2", title: "", path: null, damaged: "not JSON" },
      ]),
    );
    const older = (await screen.findByText("Pilot", { selector: ".recover__name" })).closest("li")!;
    expect(older.querySelector(".recover__note")?.textContent).toBe(savedSinceText);
    fireEvent.click(screen.getByRole("button", { name: "Open unsaved work of Pilot" }));
    expect(onOpen).toHaveBeenCalledOnce();
    const damaged = screen.getByText("Untitled Screenplay", { selector: ".recover__name" });
    const item = damaged.closest("li")!;
    expect(item.querySelector(".recover__note")?.textContent).toBe(damagedCopyText("not JSON"));
    expect([...item.querySelectorAll("button")].map((button) => button.textContent)).toEqual([
      "Delete",
    ]);
  });

  it("keeps the lists and shows the message when a deletion fails", async () => {
    dialog(
      () => Promise.resolve([unsaved]),
      vi.fn(() => Promise.reject("the copy is locked")),
    );
    fireEvent.click(await screen.findByRole("button", { name: "Delete unsaved work of Pilot" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe("the copy is locked"));
    expect(screen.getByText("Pilot", { selector: ".recover__name" })).toBeTruthy();
  });
});
