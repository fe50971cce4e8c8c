import { act, renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { applyTheme, loadTheme, resolveTheme, saveTheme } from "./theme";
import { useTheme } from "../shell/useTheme";

// A controllable stand-in for the web view's colour-scheme media query.
function fakeColorScheme(dark: boolean) {
  const listeners = new Set<(event: MediaQueryListEvent) => void>();
  const query = {
    matches: dark,
    addEventListener: (_: string, listener: (event: MediaQueryListEvent) => void) =>
      listeners.add(listener),
    removeEventListener: (_: string, listener: (event: MediaQueryListEvent) => void) =>
      listeners.delete(listener),
  };
  window.matchMedia = vi.fn(() => query as unknown as MediaQueryList);
  return {
    listeners,
    set(nowDark: boolean) {
      query.matches = nowDark;
      for (const listener of listeners) listener({ matches: nowDark } as MediaQueryListEvent);
    },
  };
}

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
  delete (window as { matchMedia?: unknown }).matchMedia;
  document.documentElement.removeAttribute("data-theme");
  document.documentElement.removeAttribute("style");
  document.head.innerHTML = "";
});

describe("stored choice", () => {
  it.each([
    [null, "system"],
    ["light", "light"],
    ["dark", "dark"],
    ["system", "system"],
    ["Dark", "system"],
    ['"dark"', "system"],
  ])("stored %j loads as %j", (stored, expected) => {
    if (stored !== null) localStorage.setItem("brevane.theme", stored);
    expect(loadTheme()).toBe(expected);
  });

  it("loads 'system' and drops the write when storage refuses", () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(loadTheme()).toBe("system");
    expect(() => saveTheme("dark")).not.toThrow();
  });

  it.each([
    ["system", true, "dark"],
    ["system", false, "light"],
    ["light", true, "light"],
    ["dark", false, "dark"],
  ] as const)("resolveTheme(%j, systemDark %s) = %j", (choice, systemDark, expected) => {
    expect(resolveTheme(choice, systemDark)).toBe(expected);
  });
});

describe("applyTheme", () => {
  it("marks the root and sets the window colour", () => {
    document.head.innerHTML = '<meta name="theme-color" content="#f4f1ea">';
    applyTheme("dark");
    const root = document.documentElement;
    expect([root.dataset.theme, root.style.colorScheme]).toEqual(["dark", "dark"]);
    expect(document.querySelector('meta[name="theme-color"]')?.getAttribute("content")).toBe(
      "#0b141a",
    );
  });

  it("still marks the root on a page without a theme-color element", () => {
    applyTheme("light");
    expect(document.documentElement.dataset.theme).toBe("light");
  });
});

describe("useTheme", () => {
  it("follows the system live only while the choice is 'system'", () => {
    const scheme = fakeColorScheme(false);
    const { result } = renderHook(() => useTheme());
    expect(result.current.resolved).toBe("light");

    act(() => scheme.set(true));
    expect(result.current.resolved).toBe("dark");
    expect(document.documentElement.dataset.theme).toBe("dark");

    act(() => result.current.setPreference("light"));
    act(() => scheme.set(true));
    expect(result.current.resolved).toBe("light");
    expect(document.documentElement.dataset.theme).toBe("light");
    expect(localStorage.getItem("brevane.theme")).toBe("light");
  });

  it("keeps one setPreference and stops listening when unmounted", () => {
    const scheme = fakeColorScheme(false);
    const { result, unmount } = renderHook(() => useTheme());
    const first = result.current.setPreference;
    act(() => first("dark"));
    expect(result.current.setPreference).toBe(first);
    expect(result.current).toMatchObject({ preference: "dark", resolved: "dark" });
    unmount();
    expect(scheme.listeners.size).toBe(0);
  });

  it("counts a web view without media queries as light", () => {
    const { result } = renderHook(() => useTheme());
    expect(result.current.resolved).toBe("light");
  });
});
