import { describe, expect, it, vi } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { warmEditor } from "./editorWarmup";

fakeLayout();

describe("warmEditor", () => {
  it("builds and removes the editor without a trace on the page or a warning", () => {
    const warn = vi.spyOn(console, "warn");
    document.body.innerHTML = '<div id="root"></div>';
    warmEditor();
    expect(document.body.innerHTML).toBe('<div id="root"></div>');
    expect(warn).not.toHaveBeenCalled();
    warn.mockRestore();
  });
});
