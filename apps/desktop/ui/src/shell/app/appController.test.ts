import { describe, expect, it } from "vitest";
import { createEmptyDocument } from "../../model/document";
import { applyEditorChange } from "./appController";

const emptyOutline = { items: [], layers: [] };

describe("applying the editor's report", () => {
  it("lays edited elements over the stored ones, keeping keys the editor does not know", () => {
    const document = createEmptyDocument();
    const stored = { ...document.project.elements[0]!, text: "Rain.", x_fdx: { kept: true } };
    document.project.elements = [stored];
    const { x_fdx: _dropped, ...edited } = { ...stored, text: "Rain falls." };

    const next = applyEditorChange(document, [edited], [], [], [], {}, emptyOutline);

    expect(next.project.elements).toEqual([{ ...stored, text: "Rain falls." }]);
  });

  it("stores lists with content and removes empty ones", () => {
    const document = createEmptyDocument();
    document.project.notes = [{ id: "n" }] as never;
    const next = applyEditorChange(
      document,
      document.project.elements,
      [],
      [{ name: "MARA" }],
      [],
      {},
      emptyOutline,
    );
    expect(next.project.notes).toBeUndefined();
    expect(next.project.characters).toEqual([{ name: "MARA" }]);
  });
});
