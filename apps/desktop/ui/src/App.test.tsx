import { render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { App } from "./App";

describe("App", () => {
  it("names the product and says when the desktop host is missing", () => {
    render(<App />);
    expect(screen.getByRole("heading").textContent).toBe("Brevane");
    expect(screen.getByRole("status").textContent).toMatch(/desktop host is not available/);
    expect(document.body.dataset.hostReady).toBeUndefined();
  });

  it("probes the host once and records the reply on the body", async () => {
    const hostInvoke = vi.fn(() => Promise.resolve(["en_US", "en_GB"]));
    window.__BREVANE_HOST__ = { invoke: hostInvoke };

    render(<App />);
    await waitFor(() => expect(document.body.dataset.hostReady).toBe('["en_US","en_GB"]'));
    expect(hostInvoke.mock.calls).toEqual([["installed_dictionaries", {}]]);
    expect(screen.getByRole("status").textContent).toContain('["en_US","en_GB"]');
    expect(document.body.dataset.hostError).toBeUndefined();
  });

  it("records a failed probe's exact message on the body", async () => {
    window.__BREVANE_HOST__ = { invoke: () => Promise.reject("could not locate Brevane app data") };

    render(<App />);
    await waitFor(() =>
      expect(document.body.dataset.hostError).toBe("could not locate Brevane app data"),
    );
    expect(document.body.dataset.hostReady).toBeUndefined();
    expect(screen.getByRole("status").textContent).toContain("could not locate Brevane app data");
  });
});
