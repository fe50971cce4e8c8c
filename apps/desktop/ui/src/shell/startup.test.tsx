import { act } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { takeDownTooltip, whenTooltipMustGo } from "../kit/tooltipTakedown";
import { startApp } from "./startup";

afterEach(() => {
  document.body.innerHTML = "";
  localStorage.clear();
  document.documentElement.removeAttribute("data-theme");
});

describe("startApp", () => {
  it("fails with the exact message and renders nothing without a root element", () => {
    document.body.innerHTML = '<div id="app"></div>';
    expect(() => startApp()).toThrow(new Error("Brevane root element was not found"));
    expect(document.body.innerHTML).toBe('<div id="app"></div>');
  });

  it("has the desktop window take down a shown tooltip whenever a dialog or menu opens", () => {
    const invoke = vi.fn((_name: string, _args?: unknown) => Promise.resolve(null));
    const host = { invoke, registerCallback: () => 1, unregisterCallback: () => {} };
    Object.assign(window, { __BREVANE_HOST__: host });
    try {
      expect(() => startApp()).toThrow();
      takeDownTooltip();
      expect(invoke.mock.calls.map(([name]) => name)).toEqual(["plugin:window|hide_tooltip"]);
    } finally {
      delete (window as { __BREVANE_HOST__?: unknown }).__BREVANE_HOST__;
      whenTooltipMustGo(() => {});
    }
  });

  it("puts the stored theme on the page and mounts the App into #root", async () => {
    localStorage.setItem("brevane.theme", "dark");
    document.body.innerHTML = '<div id="root"></div>';
    const root = startApp();
    expect(document.documentElement.dataset.theme).toBe("dark");
    await act(async () => {});
    expect(document.querySelector("#root h1")?.textContent).toMatch(/^(Good|Writing)/);
    act(() => root.unmount());
    // React's scheduler may still hold a task posted before the unmount (an answer that came in
    // late); it runs on the next turn of the event loop, which must come while the page exists.
    await new Promise((resolve) => setTimeout(resolve, 0));
  });
});
