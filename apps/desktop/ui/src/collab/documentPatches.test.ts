import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { describe, expect, it } from "vitest";
import { createEmptyDocument, type BrevaneDocument } from "../model/document";
import { StepHistory } from "./collabSteps";
import { checkDocument } from "./documentChecks";
import { applyDocumentPatches, diffDocument, patchPathIsValid } from "./documentPatches";

const withBoard = (board: BrevaneDocument["project"]["beat_board"]): BrevaneDocument => {
  const document = createEmptyDocument("Rain");
  return { ...document, project: { ...document.project, beat_board: board } };
};
const beat = { id: "b1", title: "One", x: 0, y: 0, width: 1, height: 1 };

describe("document patches", () => {
  it.each([
    [
      "a changed beat is one op",
      withBoard({ beats: [beat] }),
      { beats: [{ ...beat, title: "Two" }] },
      [["project", "beat_board", "beats", "b1"]],
    ],
    [
      "removing the last connection drops the array",
      withBoard({ beats: [beat], connections: [{ id: "c1", from: "b1", to: "b1" }] }),
      { beats: [beat] },
      [["project", "beat_board", "connections", "c1"]],
    ],
    [
      "removing the board's last content drops the board",
      withBoard({ beats: [beat] }),
      undefined,
      [["project", "beat_board", "beats", "b1"]],
    ],
  ])("%s, and applying it gives the new document", (_name, old, board, paths) => {
    const next = { ...old, project: { ...old.project, beat_board: board } };
    if (board === undefined) delete next.project.beat_board;
    const ops = diffDocument(old, next);
    expect(ops.map((op) => op.path)).toEqual(paths);
    expect(applyDocumentPatches(old, ops)).toEqual(next);
    expect(old.project.beat_board).toBeDefined();
  });

  it("accepts only the paths a diff makes", () => {
    const valid = [["format_version"], ["project", "issues"], ["project", "settings", "x"]];
    const invalid = [
      [],
      ["project"],
      ["project", "elements"],
      ["project", "metadata"],
      ["project", "__proto__", "polluted"],
      ["constructor"],
      ["project", "beat_board", "beats"],
      ["project", "beat_board", "beats", "prototype"],
      ["project", "metadata", "title", "more"],
    ];
    for (const path of valid) expect(patchPathIsValid(path)).toBe(true);
    for (const path of invalid) expect(patchPathIsValid(path)).toBe(false);
  });
});

describe("record checks", () => {
  const fixtures = resolve(
    import.meta.dirname,
    "../../../../../tests/fixtures/shared/format/documents",
  );

  it("pass every record of the shared sample files", () => {
    for (const name of ["minimal.brevane", "every_record.brevane"])
      expect(checkDocument(JSON.parse(readFileSync(join(fixtures, name), "utf8")))).toBeNull();
  });

  it.each([
    ["format", (d: any) => (d.format = "Other")],
    ["no elements", (d: any) => (d.project.elements = [])],
    ["element type", (d: any) => (d.project.elements[0].type = "song")],
    ["repeated ids", (d: any) => d.project.elements.push({ ...d.project.elements[0] })],
    ["beat colour", (d: any) => (d.project.beat_board = { beats: [{ ...beat, color: "red;x" }] })],
    ["settings page size", (d: any) => (d.project.settings.page_size = "legal")],
  ])("refuse a document with a bad %s", (_name, spoil) => {
    const document = createEmptyDocument();
    spoil(document);
    expect(checkDocument(document)).not.toBeNull();
  });
});

describe("step history", () => {
  it("keeps the newest 50,000 steps and answers only versions inside them", () => {
    const history = new StepHistory(0);
    let version = 0;
    const append = (count: number) => {
      const steps = Array.from({ length: count }, () => ({ version: version++ }));
      history.append(
        steps,
        Array.from({ length: count }, () => "a"),
      );
    };
    for (let i = 0; i < 51; i++) append(1000);
    append(1);
    expect(history.start).toBe(1001);
    expect(history.since(1000)).toBeNull();
    expect(history.since(1001)!.steps).toHaveLength(50000);
    expect(history.since(history.end)!.steps).toHaveLength(0);
    // Long enough that the steps let go are cleared out more than once.
    for (let i = 0; i < 120; i++) append(999);
    const tail = history.since(history.end - 3)!;
    expect(history.since(history.start)!.steps).toHaveLength(50000);
    expect(history.since(history.start)!.steps[0]).toEqual({ version: history.start });
    expect(tail.steps).toEqual([2, 1, 0].map((back) => ({ version: history.end - 1 - back })));
    expect(tail.clientIDs).toEqual(["a", "a", "a"]);
    expect(history.since(history.start - 1)).toBeNull();
    expect(history.since(history.end + 1)).toBeNull();
  });
});
