import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef, useState } from "react";
import { describe, expect, it } from "vitest";
import { usePointerFocusReturn } from "./pointerFocus";

// A bar of commands over a work field: a toggle, a command that hides the field, a command that
// opens a menu, and a drop-down.

const field = () => document.getElementById("work");

function Frame({ target = true }: { target?: boolean }) {
  const bar = useRef<HTMLDivElement>(null);
  const [on, setOn] = useState(false);
  const [menu, setMenu] = useState(false);
  const [hidden, setHidden] = useState(false);
  usePointerFocusReturn(bar, target ? field : () => null);
  return (
    <>
      <div ref={bar}>
        <button type="button" aria-pressed={on} onClick={() => setOn(!on)}>
          Toggle
        </button>
        <button type="button" onClick={() => setHidden(true)}>
          Hide
        </button>
        <button type="button" onClick={() => setMenu(true)}>
          Menu
        </button>
        {menu && (
          <div role="menu">
            <button type="button" role="menuitem" autoFocus>
              First
            </button>
          </div>
        )}
        <select aria-label="Zoom" defaultValue="1">
          <option value="1">100%</option>
          <option value="2">200%</option>
        </select>
      </div>
      <textarea id="work" aria-label="Work" hidden={hidden} />
      <button type="button">Elsewhere</button>
    </>
  );
}

const nextFrame = () => act(() => new Promise<void>((done) => requestAnimationFrame(() => done())));

/** A pointer press and click on `control`: answers whether the press was let through. */
function pointerClick(control: HTMLElement): boolean {
  const pressed = fireEvent.mouseDown(control, { button: 0 });
  // A press that is let through focuses the control, as a browser does.
  if (pressed) control.focus();
  fireEvent.mouseUp(control, { button: 0 });
  fireEvent.click(control, { detail: 1 });
  return pressed;
}

describe("usePointerFocusReturn", () => {
  it("keeps the focus in the work field through a pointer press on a button", async () => {
    render(<Frame />);
    const work = screen.getByRole("textbox", { name: "Work" });
    work.focus();
    const toggle = screen.getByRole("button", { name: "Toggle" });
    expect(pointerClick(toggle)).toBe(false);
    await nextFrame();
    expect(toggle.getAttribute("aria-pressed")).toBe("true");
    expect(document.activeElement).toBe(work);
  });

  it.each([
    ["a button reached by keyboard, then another clicked", "Menu", "Toggle", "Work"],
    ["a button that hid the work field, with nothing to go to", "Hide", "Hide", "nothing"],
  ])("moves the focus off the bar: %s", async (_case, focused, clicked, after) => {
    render(<Frame target={after !== "nothing"} />);
    screen.getByRole("button", { name: focused }).focus();
    pointerClick(screen.getByRole("button", { name: clicked }));
    await nextFrame();
    const active = document.activeElement;
    if (after === "nothing") expect(active).toBe(document.body);
    else expect(active).toBe(screen.getByRole("textbox", { name: after }));
  });

  it("leaves the focus on a button pressed with Enter or Space", async () => {
    render(<Frame />);
    const toggle = screen.getByRole("button", { name: "Toggle" });
    toggle.focus();
    fireEvent.keyDown(toggle, { key: "Enter" });
    fireEvent.click(toggle, { detail: 0 });
    await nextFrame();
    expect(document.activeElement).toBe(toggle);
  });

  it("leaves the focus in a menu a click opened", async () => {
    render(<Frame />);
    field()!.focus();
    pointerClick(screen.getByRole("button", { name: "Menu" }));
    await nextFrame();
    expect(document.activeElement).toBe(screen.getByRole("menuitem", { name: "First" }));
  });

  it.each([
    ["chosen with the pointer", "pointer", "Work"],
    ["changed with the arrow keys", "keys", "Zoom"],
  ])("after a drop-down is %s the focus goes to %s", async (_case, how, after) => {
    render(<Frame />);
    const zoom = screen.getByRole("combobox", { name: "Zoom" });
    zoom.focus();
    if (how === "pointer") fireEvent.mouseDown(zoom, { button: 0 });
    else fireEvent.keyDown(zoom, { key: "ArrowDown" });
    fireEvent.change(zoom, { target: { value: "2" } });
    await nextFrame();
    const expected =
      after === "Work"
        ? screen.getByRole("textbox", { name: "Work" })
        : screen.getByRole("combobox", { name: "Zoom" });
    expect(document.activeElement).toBe(expected);
  });

  it("leaves the focus on a drop-down clicked open with the pointer", async () => {
    render(<Frame />);
    const zoom = screen.getByRole("combobox", { name: "Zoom" });
    zoom.focus();
    fireEvent.mouseDown(zoom, { button: 0 });
    fireEvent.click(zoom, { detail: 1 });
    await nextFrame();
    expect(document.activeElement).toBe(zoom);
  });

  it("leaves alone focus the command put elsewhere", async () => {
    render(<Frame />);
    const elsewhere = screen.getByRole("button", { name: "Elsewhere" });
    elsewhere.focus();
    pointerClick(screen.getByRole("button", { name: "Toggle" }));
    await nextFrame();
    expect(document.activeElement).toBe(elsewhere);
  });
});
