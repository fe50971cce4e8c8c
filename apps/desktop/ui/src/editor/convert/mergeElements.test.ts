import { describe, expect, it } from "vitest";
import type { ScreenplayElement } from "../../model/document";
import { mergeElementChanges } from "./mergeElements";

const el = (fields: Record<string, unknown>) =>
  ({ id: "e1", type: "action", text: "Hello", ...fields }) as ScreenplayElement;

describe("mergeElementChanges", () => {
  it("lays edited keys over the stored element, keeping its undeclared keys and their order", () => {
    const stored = [el({ x_fdx: { a: 1 }, styles: [{ style: "bold", from: 0, to: 5 }] })];
    const edited = [el({ text: "Hello there", type: "dialogue" })];
    const [merged] = mergeElementChanges(stored, edited);
    expect(merged).toEqual({ id: "e1", type: "dialogue", text: "Hello there", x_fdx: { a: 1 } });
    expect(Object.keys(merged!)).toEqual(["id", "type", "text", "x_fdx"]);
  });

  it.each([
    ["the only bold run removed", { styles: [{ style: "bold", from: 0, to: 5 }] }, "styles"],
    ["a page break cleared", { starts_new_page: true }, "starts_new_page"],
    [
      "extensions removed",
      { type: "character", character_extensions: ["V.O."] },
      "character_extensions",
    ],
    ["a scene number cleared", { scene_number: "4" }, "scene_number"],
  ] as [string, Record<string, unknown>, string][])(
    "drops the key when %s",
    (_name, fields, key) => {
      const [merged] = mergeElementChanges([el(fields)], [el({ type: fields.type ?? "action" })]);
      expect(merged).not.toHaveProperty(key);
    },
  );

  it("follows the edited order, drops elements no longer there and takes new ones as edited", () => {
    const stored = [el({ id: "a" }), el({ id: "b", x: 1 }), el({ id: "c" })];
    const edited = [el({ id: "c" }), el({ id: "new", text: "New" }), el({ id: "b" })];
    expect(mergeElementChanges(stored, edited).map((e) => [e.id, e.x ?? null])).toEqual([
      ["c", null],
      ["new", null],
      ["b", 1],
    ]);
  });

  it("keeps a stored form the editor only rewrote, and takes the edit once the text changes", () => {
    const styles = [
      { style: "italic", from: 0, to: 2 },
      { style: "bold", from: 0, to: 2 },
      { style: "color", from: 3, to: 5, value: "#C62828" },
    ];
    const normalised = [
      { style: "bold", from: 0, to: 2 },
      { style: "italic", from: 0, to: 2 },
      { style: "color", from: 3, to: 5, value: "#c62828" },
    ];
    const cue = { type: "character", text: "MARA (V.O.)" };
    const stored = [el({ styles }), el({ id: "e2", ...cue })];
    const untouched = [
      el({ styles: normalised }),
      el({ id: "e2", type: "character", text: "MARA", character_extensions: ["V.O."] }),
    ];
    expect(mergeElementChanges(stored, untouched)).toEqual(stored);

    const typed = [el({ text: "Hello!", styles: normalised })];
    expect(mergeElementChanges(stored, typed)[0]!.styles).toEqual(normalised);
  });
});
