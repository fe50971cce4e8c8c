import { fireEvent, render, screen } from "@testing-library/react";
import { createRef, type ComponentProps } from "react";
import { describe, expect, it, vi } from "vitest";
import { Dialog } from "./Dialog";
import { DialogActions, DialogButton } from "./DialogActions";

/** What a row shows: each child's tag, class, button type, disabled state and text. */
function rowOf(row: Element): string[] {
  return [...row.children].map((child) => {
    const parts = [child.tagName.toLowerCase(), `.${child.className}`];
    if (child instanceof HTMLButtonElement) {
      parts.push(child.type);
      if (child.disabled) parts.push("disabled");
    }
    const text = child.textContent ?? "";
    return [...parts, text].filter(Boolean).join(" ");
  });
}

const rows: {
  name: string;
  props: ComponentProps<typeof DialogActions>;
  className: string;
  shows: string[];
}[] = [
  {
    name: "Cancel and a submitting default",
    props: { cancel: {}, primary: { label: "OK", submit: true } },
    className: "dialog-actions",
    shows: [
      "button .dialog-button button Cancel",
      "button .dialog-button dialog-button--primary submit OK",
    ],
  },
  {
    name: "a close button alone, with its own label",
    props: { cancel: { label: "Close" } },
    className: "dialog-actions",
    shows: ["button .dialog-button button Close"],
  },
  {
    name: "a destructive default that cannot be pressed yet",
    props: { cancel: {}, primary: { label: "Delete Project", danger: true, disabled: true } },
    className: "dialog-actions",
    shows: [
      "button .dialog-button button Cancel",
      "button .dialog-button dialog-button--danger button disabled Delete Project",
    ],
  },
  {
    name: "every slot, in the order a writer reads them",
    props: {
      className: "confirm-dialog__actions",
      leading: <DialogButton className="confirm-dialog__discard">Don't Save</DialogButton>,
      spacer: "confirm-dialog__spacer",
      cancel: {},
      children: <DialogButton>Replace</DialogButton>,
      primary: { label: "Save" },
    },
    className: "dialog-actions confirm-dialog__actions",
    shows: [
      "button .dialog-button confirm-dialog__discard button Don't Save",
      "span .confirm-dialog__spacer",
      "button .dialog-button button Cancel",
      "button .dialog-button button Replace",
      "button .dialog-button dialog-button--primary button Save",
    ],
  },
  {
    name: "a note on the left and no gap",
    props: {
      leading: <span className="print-dialog__notice">2 pages</span>,
      primary: { label: "Print", submit: true },
    },
    className: "dialog-actions",
    shows: [
      "span .print-dialog__notice 2 pages",
      "button .dialog-button dialog-button--primary submit Print",
    ],
  },
  {
    name: "buttons of another order as children alone",
    props: {
      children: (
        <>
          <DialogButton variant="primary">Add a beat</DialogButton>
          <DialogButton>Close</DialogButton>
        </>
      ),
    },
    className: "dialog-actions",
    shows: [
      "button .dialog-button dialog-button--primary button Add a beat",
      "button .dialog-button button Close",
    ],
  },
];

describe("DialogActions", () => {
  it.each(rows)("renders $name", ({ props, className, shows }) => {
    const { container } = render(<DialogActions {...props} />);
    const row = container.firstElementChild!;
    expect(row.className).toBe(className);
    expect(rowOf(row)).toEqual(shows);
  });

  it("gives each button its handler, tooltip and reference", () => {
    const cancel = vi.fn();
    const save = vi.fn();
    const saveRef = createRef<HTMLButtonElement>();
    render(
      <DialogActions
        cancel={{ onClick: cancel }}
        primary={{ label: "Save", title: "Save the script", ref: saveRef, onClick: save }}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect([cancel.mock.calls.length, save.mock.calls.length]).toEqual([1, 0]);
    expect(saveRef.current).toBe(screen.getByRole("button", { name: "Save" }));
    expect(saveRef.current!.title).toBe("Save the script");
    // No property of the description leaks onto the button as an attribute.
    expect(saveRef.current!.getAttributeNames().sort()).toEqual(["class", "title", "type"]);
  });

  it("keeps the default button, and focus on it, when a step changes what it says and does", () => {
    const { rerender } = render(
      <DialogActions cancel={{}} primary={{ label: "Next: Validate" }} />,
    );
    const next = screen.getByRole("button", { name: "Next: Validate" });
    next.focus();
    rerender(
      <DialogActions cancel={{ label: "Close" }} primary={{ label: "Issue", disabled: false }} />,
    );
    expect(screen.getByRole("button", { name: "Issue" })).toBe(next);
    expect(document.activeElement).toBe(next);
  });

  it("lets a cancel button that asks for it take focus before the dialog's first control", () => {
    render(
      <Dialog title="Delete Project" onClose={() => {}}>
        <DialogActions
          cancel={{ autoFocus: true }}
          primary={{ label: "Delete Project", danger: true }}
        />
      </Dialog>,
    );
    expect(document.activeElement).toBe(screen.getByRole("button", { name: "Cancel" }));
  });

  // Enter in a field of a dialog presses its default button: only an enabled primary one.
  it.each([
    { name: "an enabled primary button", primary: { label: "Go" }, pressed: 1 },
    { name: "no disabled one", primary: { label: "Go", disabled: true }, pressed: 0 },
    { name: "no destructive one", primary: { label: "Go", danger: true }, pressed: 0 },
  ])("leaves Enter in a field to press $name", ({ primary, pressed }) => {
    const onClick = vi.fn();
    render(
      <Dialog title="Go to Page" onClose={() => {}}>
        <input aria-label="Page" autoFocus />
        <DialogActions cancel={{}} primary={{ ...primary, onClick }} />
      </Dialog>,
    );
    fireEvent.keyDown(screen.getByRole("textbox", { name: "Page" }), { key: "Enter" });
    expect(onClick).toHaveBeenCalledTimes(pressed);
  });
});
