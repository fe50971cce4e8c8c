import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { GoToPageDialog, pageIndexForLabel } from "./GoToPageDialog";

const noteFree = "Type the page number as it is printed (such as 12 or 12A).";

describe("the Go to Page dialog", () => {
  it.each([
    ["2a", ["1", "2", "2A", "3"], 2],
    ["3", ["1", "2", "2A", "3"], 3],
    ["4", ["1", "2", "2A", "3"], 3],
    ["5", ["1", "2", "2A", "3"], -1],
    [" 12. ", ["11", "12"], 1],
    ["13", ["11", "12-13", "14"], 1],
    ["13", ["12-13", "13"], 1],
    ["0", ["1", "2"], -1],
    ["", ["1"], -1],
    [".", ["1"], -1],
  ] as const)("reads %j among %j as %d", (text, labels, index) => {
    expect(pageIndexForLabel(text, labels)).toBe(index);
  });

  it("opens on the current page's label, selected, and goes to the page typed", () => {
    const onGo = vi.fn();
    render(
      <GoToPageDialog
        labels={["1", "2", "2A", "3"]}
        currentPage={2}
        onGo={onGo}
        onClose={() => {}}
      />,
    );
    const field = screen.getByLabelText("Page") as HTMLInputElement;
    expect(field.value).toBe("2A");
    expect(document.activeElement).toBe(field);
    expect(field.selectionStart).toBe(0);
    expect(field.selectionEnd).toBe(2);
    expect(screen.getByText("of 4")).toBeTruthy();

    fireEvent.change(field, { target: { value: "3" } });
    fireEvent.submit(field.form!);
    expect(onGo).toHaveBeenCalledWith(3);
  });

  it.each([
    ["5", "There is no page 5. The script runs from page 1 to 3.", true],
    ["  ", noteFree, false],
  ])("with %j shows %j and cannot go", (text, hint, invalid) => {
    const onGo = vi.fn();
    render(
      <GoToPageDialog labels={["1", "2", "3"]} currentPage={0} onGo={onGo} onClose={() => {}} />,
    );
    const field = screen.getByLabelText("Page") as HTMLInputElement;
    fireEvent.change(field, { target: { value: text } });
    expect(screen.getByText(hint)).toBeTruthy();
    expect(field.getAttribute("aria-invalid")).toBe(String(invalid));
    const go = screen.getByRole("button", { name: "Go" }) as HTMLButtonElement;
    expect(go.disabled).toBe(true);
    fireEvent.submit(field.form!);
    expect(onGo).not.toHaveBeenCalled();
  });
});
