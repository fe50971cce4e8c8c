import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { TitleBar, type TitleBarProps } from "./TitleBar";

const noop = () => {};
const base: TitleBarProps = {
  screen: "editor",
  shownName: "Pilot",
  documentPath: null,
  projectTitle: null,
  dirty: false,
  saving: false,
  maximized: false,
  nativeAvailable: true,
  onHome: noop,
  onSave: noop,
  onUndo: noop,
  onRedo: noop,
  onMinimize: noop,
  onToggleMaximize: noop,
  onClose: noop,
};

const identity = (props: Partial<TitleBarProps>) => {
  const { container, unmount } = render(<TitleBar {...base} {...props} />);
  const element = container.querySelector(".document-identity") as HTMLElement;
  const result = { text: element.textContent, tooltip: element.title };
  unmount();
  return result;
};

describe("TitleBar", () => {
  it.each([
    ["a new document", {}, { text: "Pilot", tooltip: "Not yet saved" }],
    [
      "a file in a project, unsaved",
      { documentPath: "/p/Pilot.brevane", projectTitle: "Series", dirty: true },
      { text: "Series›Pilot", tooltip: "/p/Pilot.brevane" },
    ],
    ["the home screen", { screen: "home" as const, dirty: true }, { text: "Home", tooltip: "" }],
  ])("shows %s", (_, props, expected) => {
    expect(identity(props)).toEqual(expected);
  });

  it("marks unsaved changes and disables Save while saving", () => {
    render(<TitleBar {...base} dirty saving />);
    expect(screen.getByLabelText("Unsaved changes")).toBeTruthy();
    expect((screen.getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(true);
  });

  it("labels the middle control by the window state and disables controls without a window", () => {
    render(<TitleBar {...base} maximized nativeAvailable={false} />);
    const restore = screen.getByRole("button", { name: "Restore window" }) as HTMLButtonElement;
    expect([restore.title, restore.disabled]).toEqual(["Restore", true]);
    expect(
      restore.querySelector(".window-control-icon--restore")?.getAttribute("aria-hidden"),
    ).toBe("true");
  });
});
