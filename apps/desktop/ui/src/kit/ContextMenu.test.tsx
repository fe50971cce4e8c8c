import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ContextMenu, type MenuEntry } from "./ContextMenu";

let log: string[] = [];
afterEach(() => {
  log = [];
});

const leaf = (label: string): MenuEntry => ({
  type: "item",
  label,
  onSelect: () => log.push(`select ${label}`),
});

const entries: MenuEntry[] = [
  {
    type: "item",
    label: "Arrange",
    children: [
      { type: "item", label: "Align", children: [leaf("Align Left"), leaf("Align Right")] },
      leaf("Distribute"),
    ],
  },
  { type: "separator" },
  { type: "label", text: "Beat" },
  { type: "item", label: "Show Grid", checked: false, onSelect: () => log.push("select grid") },
  { type: "colors", label: "Colour", value: null, onPick: (color) => log.push(`pick ${color}`) },
  leaf("Delete Beat"),
];

function openMenu() {
  const onClose = vi.fn(() => log.push("close"));
  render(<ContextMenu x={40} y={40} label="Beat menu" entries={entries} onClose={onClose} />);
  return onClose;
}

// The name of the focused entry: a swatch's accessible name or an item's label.
function focusedName(): string | null {
  const element = document.activeElement as HTMLElement;
  return (
    element.getAttribute("aria-label") ??
    element.querySelector(".board-context-menu__text")?.textContent ??
    null
  );
}

const press = (key: string) => fireEvent.keyDown(document.activeElement!, { key });

describe("ContextMenu keyboard", () => {
  it("starts on the first entry; arrows skip rules and headings, reach swatches and wrap", () => {
    openMenu();
    const visited = [focusedName()];
    for (const key of ["ArrowUp", "ArrowUp", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown"]) {
      press(key);
      visited.push(focusedName());
    }
    expect(visited).toEqual([
      "Arrange",
      "Delete Beat",
      "Grey",
      "Delete Beat",
      "Arrange",
      "Show Grid",
      "No colour",
    ]);
  });

  it("opens submenus to the third level, goes back with ArrowLeft, and Escape closes all", () => {
    const onClose = openMenu();
    const windowKeys = vi.fn();
    window.addEventListener("keydown", windowKeys);

    press("ArrowRight");
    expect(focusedName()).toBe("Align");
    expect(screen.getByRole("menuitem", { name: "Arrange" }).getAttribute("aria-expanded")).toBe(
      "true",
    );
    press("Enter");
    expect(focusedName()).toBe("Align Left");
    press("ArrowLeft");
    expect(focusedName()).toBe("Align");
    expect(screen.queryByRole("menu", { name: "Align" })).toBeNull();

    press("ArrowRight");
    expect(screen.getAllByRole("menu")).toHaveLength(3);
    press("Escape");
    expect(onClose).toHaveBeenCalledTimes(1);
    // Handled keys stop travelling, so an enclosing dialog's window listener never sees them.
    expect(windowKeys).not.toHaveBeenCalled();
    window.removeEventListener("keydown", windowKeys);
  });

  it("does nothing on ArrowLeft in the root panel", () => {
    const onClose = openMenu();
    press("ArrowLeft");
    expect(focusedName()).toBe("Arrange");
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("ContextMenu pointer", () => {
  it.each([
    [
      "an action",
      () => screen.getByRole("menuitem", { name: "Delete Beat" }),
      "select Delete Beat",
    ],
    [
      "a check item",
      () => screen.getByRole("menuitemcheckbox", { name: "Show Grid" }),
      "select grid",
    ],
    ["a swatch", () => screen.getByRole("button", { name: "Teal" }), "pick teal"],
    ["No colour", () => screen.getByRole("button", { name: "No colour" }), "pick null"],
  ])("a click on %s closes the menu before acting", (_, target, action) => {
    openMenu();
    fireEvent.click(target());
    expect(log).toEqual(["close", action]);
  });

  it("hovering opens a submenu without taking focus; hovering a plain item closes it", () => {
    openMenu();
    fireEvent.pointerEnter(screen.getByRole("menuitem", { name: "Arrange" }));
    expect(screen.getByRole("menu", { name: "Arrange" })).toBeTruthy();
    expect(focusedName()).toBe("Arrange");
    fireEvent.pointerEnter(screen.getByRole("menuitem", { name: "Delete Beat" }));
    expect(screen.queryByRole("menu", { name: "Arrange" })).toBeNull();
  });

  it("a click on an entry with a submenu opens it and focuses its first entry", () => {
    const onClose = openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Arrange" }));
    expect(focusedName()).toBe("Align");
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("ContextMenu dismissal", () => {
  it("ignores presses and wheel turns inside any of its panels", () => {
    const onClose = openMenu();
    press("ArrowRight");
    fireEvent.pointerDown(screen.getByRole("menuitem", { name: "Distribute" }));
    fireEvent.wheel(screen.getByRole("menu", { name: "Arrange" }));
    expect(onClose).not.toHaveBeenCalled();
  });

  it.each([
    ["a press outside", () => fireEvent.pointerDown(document.body)],
    ["a wheel turn outside", () => fireEvent.wheel(document.body)],
    ["the window losing focus", () => fireEvent.blur(window)],
    ["a resize", () => fireEvent(window, new Event("resize"))],
  ])("closes on %s", (_, act) => {
    const onClose = openMenu();
    act();
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
