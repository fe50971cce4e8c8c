import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ColorSwatchPicker } from "./ColorSwatchPicker";

function renderPicker(value: string | undefined) {
  const onChange = vi.fn();
  render(<ColorSwatchPicker label="Beat colour" value={value} onChange={onChange} />);
  const checked = screen
    .getAllByRole("radio")
    .filter((radio) => radio.getAttribute("aria-checked") === "true")
    .map((radio) => radio.getAttribute("aria-label"));
  const custom = screen.getByLabelText<HTMLInputElement>("Custom colour");
  return { onChange, checked, custom, swatch: custom.parentElement! };
}

describe("ColorSwatchPicker", () => {
  it.each([
    ["no value", undefined, ["No colour"], "#888888", false],
    ["a board colour", "teal", ["Teal"], "#888888", false],
    ["a custom colour", "#C62828", [], "#c62828", true],
  ])("with %s", (_, value, checked, chooser, customChosen) => {
    const picker = renderPicker(value);
    expect(picker.checked).toEqual(checked);
    expect(picker.custom.value).toBe(chooser);
    expect(picker.swatch.classList.contains("is-checked")).toBe(customChosen);
  });

  it("reports a board colour by name, No colour as nothing and a custom colour in lower case", () => {
    const { onChange, custom } = renderPicker("teal");
    fireEvent.click(screen.getByRole("radio", { name: "Grey" }));
    fireEvent.click(screen.getByRole("radio", { name: "No colour" }));
    fireEvent.change(custom, { target: { value: "#ABCDEF" } });
    expect(onChange.mock.calls).toEqual([["gray"], [undefined], ["#abcdef"]]);
  });
});
