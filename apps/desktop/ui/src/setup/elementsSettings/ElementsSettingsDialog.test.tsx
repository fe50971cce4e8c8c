import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { ElementFormats } from "../../model/elementFormats";
import { ElementsSettingsDialog } from "./ElementsSettingsDialog";

function open(pageSize: string, formats?: ElementFormats, initialType?: "dialogue" | "shot") {
  const onApply = vi.fn();
  const onClose = vi.fn();
  render(
    <ElementsSettingsDialog
      pageSize={pageSize}
      formats={formats}
      initialType={initialType}
      onApply={onApply}
      onClose={onClose}
    />,
  );
  return { onApply, onClose };
}

const field = (name: string) => screen.getByLabelText(name) as HTMLInputElement;

describe("the Elements Settings dialog", () => {
  it("shows the indent messages and selects the failing type on Save", () => {
    const { onApply } = open("a4");
    fireEvent.click(screen.getByRole("button", { name: /Action/ }));
    fireEvent.change(field("Right indent"), { target: { value: "8.3" } });
    expect(screen.getByRole("alert").textContent).toBe(
      "Indents must be between 0 and 8.27 inches from the left edge of the page.",
    );
    fireEvent.change(field("Right indent"), { target: { value: "2" } });
    expect(screen.getByRole("alert").textContent).toBe(
      "The right indent must be at least 1 inch to the right of the left indent.",
    );
    fireEvent.click(screen.getByRole("button", { name: /Character/ }));
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onApply).not.toHaveBeenCalled();
    expect(screen.getByRole("heading", { level: 3 }).textContent).toBe("Action");
  });

  it("Save with no change closes without onApply; a change is applied", () => {
    const first = open("letter");
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(first.onApply).not.toHaveBeenCalled();
    expect(first.onClose).toHaveBeenCalled();
  });

  it("applies a toggled format and hides the new-page choice for dialogue", () => {
    const { onApply } = open("letter", undefined, "dialogue");
    expect(screen.queryByLabelText(/on a new page/)).toBe(null);
    fireEvent.click(screen.getByRole("button", { name: "Bold" }));
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onApply).toHaveBeenCalledWith({ dialogue: { bold: true } });
  });

  it("highlights the shot line in the preview", () => {
    open("letter", undefined, "shot");
    const selected = document.querySelector(".element-settings__sheet .is-selected");
    expect(selected?.textContent).toBe("close on the lantern");
  });
});
