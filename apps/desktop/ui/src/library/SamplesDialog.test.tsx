import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { listSampleScripts } from "./samples/sampleScripts";
import { SamplesDialog } from "./SamplesDialog";

const samples = listSampleScripts();

function dialog() {
  const onOpen = vi.fn();
  render(<SamplesDialog samples={samples} onOpen={onOpen} onClose={() => {}} />);
  const names = () =>
    screen.queryByRole("listbox", { name: "Samples" })
      ? within(screen.getByRole("listbox", { name: "Samples" }))
          .getAllByRole("option")
          .map((card) => card.querySelector(".samples-dialog__name")!.textContent)
      : [];
  const current = () =>
    within(screen.getByRole("region", { name: "Sample details" })).getByRole("heading").textContent;
  const search = (text: string) =>
    fireEvent.change(screen.getByPlaceholderText("Search samples"), { target: { value: text } });
  const category = (label: RegExp) => fireEvent.click(screen.getByRole("button", { name: label }));
  return { onOpen, names, current, search, category };
}

describe("SamplesDialog", () => {
  it("counts every category whatever the search, and narrows by all the words", () => {
    const { names, search } = dialog();
    search("comedy single");
    expect(names()).toEqual(["Half-Hour Comedy"]);
    const counts = within(screen.getByRole("navigation", { name: "Sample categories" }))
      .getAllByRole("button")
      .map((button) => button.textContent);
    expect(counts).toEqual(["All samples7", "Film3", "Television3", "Stage1"]);
  });

  it("keeps the selection remembered while a category hides it", () => {
    const { names, current, category } = dialog();
    fireEvent.click(screen.getByText("The Key (Short Film)"));
    category(/^Stage/);
    expect([names(), current()]).toEqual([["Stage Play"], "Stage Play"]);
    category(/^All samples/);
    expect(current()).toBe("The Key (Short Film)");
  });

  it("disables Open Sample when nothing matches, and opens on a double-click or Enter", () => {
    const { onOpen, search, category } = dialog();
    category(/^Stage/);
    search("sitcom");
    expect(screen.getByText("No samples match.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Open Sample" }).hasAttribute("disabled")).toBe(true);
    search("");
    fireEvent.keyDown(screen.getByPlaceholderText("Search samples"), { key: "Enter" });
    expect(onOpen).toHaveBeenLastCalledWith(samples[6]);
    category(/^All samples/);
    fireEvent.doubleClick(screen.getByText("One-Hour Drama"));
    expect(onOpen).toHaveBeenLastCalledWith(samples[3]);
  });
});
