import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Dialog } from "./Dialog";

// An opener that removes the dialog when asked, as every opener does.
function Opener({ withField = false, onClose }: { withField?: boolean; onClose: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open
      </button>
      {open && (
        <Dialog
          title="Go to Page"
          className="go-to-page-dialog"
          onClose={() => {
            onClose();
            setOpen(false);
          }}
        >
          {withField && <input aria-label="Page" autoFocus />}
        </Dialog>
      )}
    </>
  );
}

function open(withField = false) {
  const onClose = vi.fn();
  render(<Opener withField={withField} onClose={onClose} />);
  const opener = screen.getByRole("button", { name: "Open" });
  opener.focus();
  fireEvent.click(opener);
  return { onClose, opener };
}

describe("Dialog", () => {
  it("is a labelled modal box that takes focus and gives it back when removed", () => {
    const { opener } = open();
    const box = screen.getByRole("dialog", { name: "Go to Page" });
    expect(box.getAttribute("aria-modal")).toBe("true");
    expect(box.className).toBe("dialog go-to-page-dialog");
    expect(document.activeElement).toBe(box);
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(document.activeElement).toBe(opener);
  });

  it("leaves focus on a field that took it automatically, and returns it to the opener", () => {
    const { opener } = open(true);
    expect(document.activeElement).toBe(screen.getByRole("textbox", { name: "Page" }));
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(document.activeElement).toBe(opener);
  });

  it("closes on Escape pressed anywhere in the window", () => {
    const { onClose } = open();
    fireEvent.keyDown(document.body, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("closes on a press on the backdrop, not on one inside the box", () => {
    const { onClose } = open();
    fireEvent.mouseDown(screen.getByRole("dialog"));
    fireEvent.mouseDown(screen.getByRole("heading", { name: "Go to Page" }));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.querySelector(".dialog-backdrop")!);
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
