import { fireEvent, render, screen } from "@testing-library/react";
import { useState, type ReactNode } from "react";
import { describe, expect, it, vi } from "vitest";
import { Dialog } from "./Dialog";
import { whenTooltipMustGo } from "./tooltipTakedown";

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
    // With no field, focus goes to a control of the box, never to the box itself.
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Close" }));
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

describe("Dialog opening", () => {
  it("runs the frame's action once when it opens", () => {
    const opened = vi.fn();
    whenTooltipMustGo(opened);
    try {
      open();
      expect(opened).toHaveBeenCalledTimes(1);
    } finally {
      whenTooltipMustGo(() => {});
    }
  });
});

describe("Enter in a dialog", () => {
  // A dialog whose form counts its submissions; `body` adds the controls of a case.
  function renderForm(body: (submit: () => void) => ReactNode) {
    const submitted = vi.fn();
    render(
      <Dialog title="New Project" onClose={() => {}}>
        <form
          onSubmit={(event) => {
            event.preventDefault();
            submitted();
          }}
        >
          {body(submitted)}
        </form>
      </Dialog>,
    );
    return submitted;
  }
  const primary = (disabled = false) => (
    <button type="submit" className="dialog-button dialog-button--primary" disabled={disabled}>
      Create
    </button>
  );

  it.each<[string, (submit: () => void) => ReactNode, string, number]>([
    ["a text field submits once", () => <input aria-label="field" />, "field", 1],
    ["a checkbox submits", () => <input type="checkbox" aria-label="field" />, "field", 1],
    ["a multi-line field keeps the key", () => <textarea aria-label="field" />, "field", 0],
    [
      "a field that handled the key keeps it",
      () => <input aria-label="field" onKeyDown={(event) => event.preventDefault()} />,
      "field",
      0,
    ],
    [
      "an open suggestion list keeps the key",
      () => <input aria-label="field" role="combobox" aria-expanded="true" />,
      "field",
      0,
    ],
  ])("%s", (_case, controls, label, count) => {
    const submitted = renderForm((submit) => (
      <>
        {controls(submit)}
        {primary()}
      </>
    ));
    fireEvent.keyDown(screen.getByLabelText(label), { key: "Enter" });
    expect(submitted).toHaveBeenCalledTimes(count);
  });

  it("leaves Enter in a look-up form of its own and in a search field to them", () => {
    const clicked = vi.fn();
    render(
      <Dialog title="Thesaurus" onClose={() => {}}>
        <form onSubmit={(event) => event.preventDefault()}>
          <input aria-label="word" />
          <button type="submit">Look Up</button>
        </form>
        <input type="search" aria-label="filter" />
        <button type="button" className="dialog-button dialog-button--primary" onClick={clicked}>
          Replace
        </button>
      </Dialog>,
    );
    fireEvent.keyDown(screen.getByLabelText("word"), { key: "Enter" });
    fireEvent.keyDown(screen.getByLabelText("filter"), { key: "Enter" });
    expect(clicked).not.toHaveBeenCalled();
  });

  it("presses nothing when the primary button is disabled or there are several", () => {
    const clicked = vi.fn();
    render(
      <Dialog title="Recover" onClose={() => {}}>
        <input aria-label="field" />
        <button type="button" className="dialog-button--primary dialog-button" onClick={clicked}>
          Open
        </button>
        <button type="button" className="dialog-button dialog-button--primary" onClick={clicked}>
          Open
        </button>
      </Dialog>,
    );
    fireEvent.keyDown(screen.getByLabelText("field"), { key: "Enter" });
    expect(clicked).not.toHaveBeenCalled();
    const submitted = renderForm(() => (
      <>
        <input aria-label="other" />
        {primary(true)}
      </>
    ));
    fireEvent.keyDown(screen.getByLabelText("other"), { key: "Enter" });
    expect(submitted).not.toHaveBeenCalled();
  });
});
