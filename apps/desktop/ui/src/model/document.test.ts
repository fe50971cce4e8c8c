import { describe, expect, it } from "vitest";
import { createEmptyDocument, newElement } from "./document";

const uuidV4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("new documents", () => {
  it("makes an element with a fresh version-4 id", () => {
    const a = newElement("action", "She waits.");
    const b = newElement("character");
    expect(a).toStrictEqual({ id: a.id, type: "action", text: "She waits." });
    expect(b.text).toBe("");
    expect(a.id).toMatch(uuidV4);
    expect(b.id).not.toBe(a.id);
  });

  it("makes an empty screenplay", () => {
    const document = createEmptyDocument();
    const { id, elements } = document.project;
    expect(id).toMatch(uuidV4);
    expect(elements).toHaveLength(1);
    expect(document).toStrictEqual({
      format: "Brevane",
      format_version: 1,
      project: {
        id,
        metadata: { title: "Untitled Screenplay", author: "", contact: "", notes: "" },
        title_page: {
          title: "",
          underline_title: true,
          credit: "Written by",
          authors: [],
          source: "",
          contact: "",
          date: "",
        },
        settings: { page_size: "letter", language: "en" },
        elements: [{ id: elements[0]!.id, type: "scene_heading", text: "" }],
      },
    });
    expect(createEmptyDocument("Night Shift").project.metadata.title).toBe("Night Shift");
  });
});
