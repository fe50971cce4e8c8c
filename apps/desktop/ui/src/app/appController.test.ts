import { describe, expect, it } from "vitest";
import { createEmptyDocument, type CharacterProfile } from "../model/document";
import { scriptContentOf } from "../model/scriptContent";
import { applyEditorChange } from "./appController";

describe("applying the editor's report", () => {
  it("lays edited elements over the stored ones, keeping keys the editor does not know", () => {
    const document = createEmptyDocument();
    const stored = { ...document.project.elements[0]!, text: "Rain.", x_fdx: { kept: true } };
    document.project.elements = [stored];
    const { x_fdx: _dropped, ...edited } = { ...stored, text: "Rain falls." };

    const next = applyEditorChange(document, scriptContentOf({ elements: [edited] }));

    expect(next.project.elements).toEqual([{ ...stored, text: "Rain falls." }]);
  });

  it("stores lists with content and removes empty ones", () => {
    const document = createEmptyDocument();
    document.project.notes = [{ id: "n" }] as never;
    const characters = [{ name: "MARA" } as CharacterProfile];
    const next = applyEditorChange(
      document,
      scriptContentOf({ elements: document.project.elements, characters }),
    );
    expect(next.project.notes).toBeUndefined();
    expect(next.project.characters).toEqual([{ name: "MARA" }]);
  });
});
