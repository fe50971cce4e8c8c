import { fireEvent, render, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { createEmptyDocument } from "../../model/document";
import { App } from "./App";

// The title bar renders with every render of the frame: its callbacks are made afresh each time.
const titleBarRenders = vi.hoisted(() => ({ count: 0 }));
vi.mock("../titlebar/TitleBar", async (original) => {
  const real = await original<typeof import("../titlebar/TitleBar")>();
  return {
    ...real,
    TitleBar: (props: Parameters<typeof real.TitleBar>[0]) => {
      titleBarRenders.count += 1;
      return real.TitleBar(props);
    },
  };
});

function pilotHost() {
  const answers: Record<string, () => unknown> = {
    installed_dictionaries: () => [],
    recovery_list: () => [],
    "plugin:window|is_maximized": () => false,
    "plugin:event|listen": () => 1,
    "plugin:dialog|open": () => "/w/Pilot.brevane",
    read_document: () => {
      const document = createEmptyDocument("Pilot");
      document.project.elements[0]!.text = "INT. HOUSE - DAY";
      return document;
    },
  };
  window.__BREVANE_HOST__ = {
    invoke: (name: string) => {
      const answer = answers[name];
      return answer ? Promise.resolve(answer()) : Promise.reject(`${name} is not answered here`);
    },
    registerCallback: () => 1,
    unregisterCallback: () => {},
  };
}

const statusItems = () =>
  [...document.querySelectorAll(".status-bar .status-item")].map((item) => item.textContent);

describe("the frame while the script is edited", () => {
  it("leaves the frame unrendered while the status bar follows the editor's changes", async () => {
    fakeLayout();
    pilotHost();
    render(<App />);
    fireEvent.keyDown(window, { key: "o", ctrlKey: true });
    await waitFor(() => expect(document.title).toBe("Pilot — Brevane"));
    const editor = document.querySelector(".ProseMirror")!;
    // The first change marks the script unsaved, which the title bar shows: Enter before the
    // heading makes an empty one above it.
    fireEvent.keyDown(editor, { key: "Enter" });
    await waitFor(() => expect(document.title).toBe("• Pilot — Brevane"));
    await waitFor(() => expect(statusItems()).toContain("2 scenes"));
    const before = titleBarRenders.count;
    // Backspace at the start of the heading takes the empty one away again.
    fireEvent.keyDown(editor, { key: "Backspace" });
    await waitFor(() => expect(statusItems()).toContain("1 scene"));
    expect(titleBarRenders.count).toBe(before);
  });
});
