import { afterEach, describe, expect, it } from "vitest";
import { loadSharedFixture } from "../../tests/support/caseTable";
import {
  elementShortcutLabel,
  keyboardShortcuts,
  keyPlatform,
  modifierLabel,
  pressLabel,
  shortcut,
  shortcutLabel,
  type KeyPlatform,
  type KeyPress,
} from "./keyboardShortcuts";

interface Labels {
  id: string;
  pc: string;
  mac: string;
}
const table = loadSharedFixture<{
  presses: (Labels & { press: KeyPress })[];
  rows: Labels[];
}>("text/shortcut_labels.json");

const platforms: KeyPlatform[] = ["pc", "mac"];

describe("shortcut labels", () => {
  it.each(table.presses)("writes the press $id", (c) => {
    for (const platform of platforms) expect(pressLabel(c.press, platform)).toBe(c[platform]);
  });

  it.each(table.rows)("writes the row $id from its presses", (c) => {
    for (const platform of platforms) {
      expect(shortcutLabel(shortcut(c.id), platform)).toBe(c[platform]);
    }
  });

  it("never names both platforms' keys in one label", () => {
    const labels = platforms.flatMap((platform) => [
      ...keyboardShortcuts.map((row) => shortcutLabel(row, platform)),
      elementShortcutLabel("scene_heading", platform),
      modifierLabel(platform),
    ]);
    expect(labels.filter((label) => /Ctrl.*⌘|⌘.*Ctrl|\//.test(label))).toEqual([]);
    expect(elementShortcutLabel("general_text", "pc")).toBe("Ctrl+Alt+8");
    expect(elementShortcutLabel("lyrics", "pc")).toBe("Enter on an empty line, then L");
    expect(platforms.map((platform) => modifierLabel(platform))).toEqual(["Ctrl", "⌘"]);
  });
});

describe("the platform the keys are named for", () => {
  afterEach(() => {
    delete window.__BREVANE_HOST__;
  });

  it.each([
    { host: "linux", browser: "MacIntel", platform: "pc" },
    { host: "macos", browser: "Linux x86_64", platform: "mac" },
    { host: undefined, browser: "MacIntel", platform: "mac" },
    { host: undefined, browser: "Linux x86_64", platform: "pc" },
  ])("is $platform when the host says $host and the browser $browser", (c) => {
    Object.defineProperty(navigator, "platform", { value: c.browser, configurable: true });
    if (c.host) window.__BREVANE_HOST__ = { invoke: () => Promise.resolve(), platform: c.host };
    try {
      expect(keyPlatform()).toBe(c.platform);
    } finally {
      delete (navigator as { platform?: string }).platform;
    }
  });
});
