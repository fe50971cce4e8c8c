import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { App } from "./App";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { createEmptyDocument } from "../../model/document";

describe("App", () => {
  it("names the product and says when the desktop host is missing", () => {
    render(<App />);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toMatch(/^(Good|Writing)/);
    expect(screen.getByRole("status").textContent).toMatch(/desktop host is not available/);
    expect(document.body.dataset.hostReady).toBeUndefined();
  });

  it("probes the host once, records the reply on the body and shows the writer nothing of it", async () => {
    const hostInvoke = vi.fn(() => Promise.resolve(["en_US", "en_GB"]));
    window.__BREVANE_HOST__ = { invoke: hostInvoke };

    render(<App />);
    await waitFor(() => expect(document.body.dataset.hostReady).toBe('["en_US","en_GB"]'));
    expect(hostInvoke.mock.calls[0]).toEqual(["installed_dictionaries", {}]);
    expect(screen.queryByRole("status")).toBeNull();
    expect(document.body.dataset.hostError).toBeUndefined();
  });

  it("records a failed probe's exact message on the body", async () => {
    window.__BREVANE_HOST__ = { invoke: () => Promise.reject("could not locate Brevane app data") };

    render(<App />);
    await waitFor(() =>
      expect(document.body.dataset.hostError).toBe("could not locate Brevane app data"),
    );
    expect(document.body.dataset.hostReady).toBeUndefined();
    await waitFor(() =>
      expect(screen.getByRole("status").textContent).toContain("could not locate Brevane app data"),
    );
  });
});

describe("App frame in the desktop host", () => {
  // A full bridge: commands answer from the table, event listeners are kept by event name.
  function fullHost() {
    const calls: string[] = [];
    const callbacks = new Map<number, (event: never) => void>();
    const listeners = new Map<string, number>();
    let next = 1;
    const answers: Record<string, (args: Record<string, unknown>) => unknown> = {
      installed_dictionaries: () => [],
      recovery_list: () => [],
      "plugin:window|is_maximized": () => false,
      "plugin:event|listen": (args) => {
        listeners.set(args.event as string, args.handler as number);
        return next++;
      },
      "plugin:event|unlisten": () => null,
      "plugin:dialog|open": () => "/w/Pilot.brevane",
      read_document: () => {
        const document = createEmptyDocument("Pilot");
        document.project.elements[0]!.text = "INT. HOUSE - DAY";
        return document;
      },
      "plugin:window|destroy": () => null,
    };
    window.__BREVANE_HOST__ = {
      invoke: (name: string, args: object = {}) => {
        calls.push(name);
        const answer = answers[name];
        return answer
          ? Promise.resolve(answer(args as Record<string, unknown>))
          : Promise.reject(`${name} is not part of this build yet`);
      },
      registerCallback: (callback) => {
        callbacks.set(next, callback);
        return next++;
      },
      unregisterCallback: (id) => void callbacks.delete(id),
    };
    const requestClose = () => {
      const handler = callbacks.get(listeners.get("window:close-requested")!)!;
      act(() => handler({ event: "window:close-requested", payload: null } as never));
    };
    return { calls, requestClose };
  }

  it("titles the window, asks before closing a dirty Pilot and closes on Don't Save", async () => {
    fakeLayout();
    const host = fullHost();
    render(<App />);
    expect(document.title).toBe("Brevane");
    fireEvent.keyDown(window, { key: "o", ctrlKey: true });
    await waitFor(() => expect(document.title).toBe("Pilot — Brevane"));
    fireEvent.keyDown(document.querySelector(".ProseMirror")!, { key: "Enter" });
    expect(document.title).toBe("• Pilot — Brevane");
    await waitFor(() => expect(host.calls).toContain("plugin:event|listen"));

    host.requestClose();
    const question = await screen.findByText(/Do you want to save the changes to/);
    expect(question.textContent).toBe("Do you want to save the changes to Pilot before closing?");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    await waitFor(() => expect(screen.queryByText(/Do you want/)).toBeNull());
    expect(host.calls).not.toContain("plugin:window|destroy");

    host.requestClose();
    fireEvent.click(await screen.findByRole("button", { name: "Don't Save" }));
    await waitFor(() => expect(host.calls).toContain("plugin:window|destroy"));

    fireEvent.click(screen.getByRole("button", { name: "Home Screen" }));
    expect(document.title).toBe("Brevane");
  });

  it("opens Elements Settings from the ribbon on the caret's type and stores its formats", async () => {
    fakeLayout();
    fullHost();
    render(<App />);
    fireEvent.keyDown(window, { key: "o", ctrlKey: true });
    await waitFor(() => expect(document.title).toBe("Pilot — Brevane"));

    fireEvent.click(screen.getByRole("button", { name: "Elements Settings" }));
    const dialog = await screen.findByRole("dialog", { name: "Elements Settings" });
    expect(within(dialog).getByRole("heading", { level: 3 }).textContent).toBe("Scene Heading");
    const bold = within(dialog).getByRole("button", { name: "Bold" });
    const boldBefore = bold.getAttribute("aria-pressed");
    fireEvent.click(bold);
    fireEvent.click(within(dialog).getByRole("button", { name: "Save" }));

    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(screen.getByText(/Elements Settings saved/).textContent).toBe(
      "Elements Settings saved. The script, page breaks and PDF export use them.",
    );
    expect(document.title).toBe("• Pilot — Brevane");
    fireEvent.click(screen.getByRole("button", { name: "Elements Settings" }));
    const reopened = await screen.findByRole("dialog", { name: "Elements Settings" });
    const boldAfter = within(reopened).getByRole("button", { name: "Bold" });
    expect(boldAfter.getAttribute("aria-pressed")).toBe(boldBefore === "true" ? "false" : "true");
  });
});
