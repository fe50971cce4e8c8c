import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { Dialog } from "./Dialog";

// Tab inside an open dialog: focus starts on the first field and never leaves the box.

function renderDialog() {
  render(
    <>
      <button type="button">Behind</button>
      <Dialog title="Preferences" onClose={() => {}}>
        <input aria-label="Name" />
        <button type="button" tabIndex={-1}>
          Row
        </button>
        <button type="button" className="dialog-button--primary">
          Done
        </button>
      </Dialog>
    </>,
  );
  return {
    close: screen.getByRole("button", { name: "Close" }),
    name: screen.getByRole("textbox", { name: "Name" }),
    row: screen.getByRole("button", { name: "Row" }),
    done: screen.getByRole("button", { name: "Done" }),
    behind: screen.getByRole("button", { name: "Behind" }),
  };
}

describe("focus in a dialog", () => {
  it("starts on the first field", () => {
    const { name } = renderDialog();
    expect(document.activeElement).toBe(name);
  });

  // [focused before the press, Shift held, focused after it]
  const cases: [keyof ReturnType<typeof renderDialog>, boolean, string][] = [
    ["done", false, "close"], // Tab on the last control wraps to the first
    ["close", true, "done"], // Shift+Tab on the first wraps to the last
    ["behind", false, "close"], // focus on the page behind comes back in
    ["behind", true, "done"],
    ["row", false, "done"], // a row Tab skips steps to its neighbour
    ["row", true, "name"],
  ];
  it.each(cases)("from %s (Shift %s) moves to %s", (from, shiftKey, to) => {
    const controls = renderDialog();
    controls[from].focus();
    fireEvent.keyDown(document.activeElement!, { key: "Tab", shiftKey });
    expect(document.activeElement).toBe(controls[to as keyof typeof controls]);
  });

  it("leaves a Tab between two inner controls to the browser", () => {
    const { name } = renderDialog();
    const press = fireEvent.keyDown(name, { key: "Tab" });
    expect(press).toBe(true); // not prevented
    expect(document.activeElement).toBe(name);
  });
});
