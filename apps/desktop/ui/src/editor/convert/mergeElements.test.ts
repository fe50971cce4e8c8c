import { describe, expect, it, vi } from "vitest";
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

  it("merges a run of edits over its own results as a merge from scratch would", async () => {
    // Each edit's edited list shares its untouched elements with the one before, as the editor's
    // conversion does; the stored list is the last merge's result, as the application keeps it.
    // A second instance of the module merges every list from scratch.
    vi.resetModules();
    const scratch = (await import("./mergeElements")).mergeElementChanges;
    let edited = Array.from({ length: 40 }, (_, i) =>
      el({ id: `e${i}`, text: `Line ${i}`, ...(i % 7 === 0 ? { x_kept: i } : {}) }),
    );
    let stored = mergeElementChanges(
      edited.map((element) => ({ ...element, x_fdx: element.id })),
      edited,
    );
    let seed = 7;
    const next = (n: number) => (seed = (seed * 1103515245 + 12345) % 2147483648) % n;
    for (let step = 0; step < 200; step += 1) {
      const at = next(edited.length);
      const copy = edited.slice();
      const kind = next(4);
      if (kind === 0) copy[at] = el({ ...copy[at]!, text: `${copy[at]!.text}x` });
      else if (kind === 1) copy.splice(at, 0, el({ id: `n${step}`, text: "New" }));
      else if (kind === 2 && copy.length > 1) copy.splice(at, 1);
      else copy[at] = el({ ...copy[at]!, type: "dialogue" });
      edited = copy;
      const fromScratch = scratch(stored.slice(), edited);
      stored = mergeElementChanges(stored, edited);
      expect(stored).toEqual(fromScratch);
    }
  });
});
