import { describe, expect, it } from "vitest";
import type { Beat, BeatBoard } from "./document";
import {
  applyRects,
  compactBeat,
  compactBeatBoard,
  moveItems,
  newBeat,
  normalizeBeatBoard,
  setItemRects,
  updateBeat,
} from "./boardRecords";

const beat = (id: string, extra: Partial<Beat> = {}): Beat => ({
  id,
  title: "",
  x: 0,
  y: 0,
  width: 200,
  height: 92,
  ...extra,
});

const image = (id: string) => ({
  id,
  media_type: "image/png",
  data: "",
  pixel_width: 1,
  pixel_height: 1,
});

describe("normalising and compacting", () => {
  it("turns an absent board into three empty lists that compact to nothing", () => {
    expect(normalizeBeatBoard(undefined)).toEqual({ beats: [], groups: [], connections: [] });
    expect(compactBeatBoard(normalizeBeatBoard(undefined))).toBeUndefined();
    expect(compactBeatBoard(normalizeBeatBoard({ beats: [], images: [] }))).toBeUndefined();
  });

  it.each<[string, BeatBoard, BeatBoard | undefined]>([
    ["kept keys only", { legend: 1 }, { legend: 1 }],
    ["images nobody shows", { images: [image("a")] }, undefined],
    [
      "an image one beat shows and one it does not",
      { beats: [beat("b", { image_id: "a" })], images: [image("a"), image("z")] },
      { beats: [beat("b", { image_id: "a" })], images: [image("a")] },
    ],
    [
      "beats with empty optional keys",
      { beats: [beat("b", { body: "", tags: [], color: "", image_id: "" })], groups: [] },
      { beats: [beat("b")] },
    ],
  ])("compacts %s", (_name, stored, compacted) => {
    expect(compactBeatBoard(normalizeBeatBoard(stored))).toEqual(compacted);
  });

  it("keeps the image list itself when every picture is still shown", () => {
    const images = [image("a")];
    expect(compactBeatBoard({ beats: [beat("b", { image_id: "a" })], images })!.images).toBe(
      images,
    );
  });

  it("keeps an empty title and undeclared keys of a beat, and drops empty optional keys", () => {
    const compacted = compactBeat(
      beat("b", { color: "", image_id: "", characters: [], scene_ids: [], note: 1 }),
    );
    expect(compacted).toEqual({ ...beat("b"), note: 1 });
    expect(Object.keys(compacted)).toContain("title");
    const clean = beat("c", { color: "red" });
    expect(compactBeat(clean)).toBe(clean);
  });
});

describe("changes", () => {
  const board = normalizeBeatBoard({
    beats: [beat("a"), beat("b")],
    groups: [{ id: "g", name: "", kind: "custom", x: 0, y: 0, width: 300, height: 300 }],
  });

  it("returns the very board for a zero move and moves only listed items", () => {
    expect(moveItems(board, ["a", "g"], 0, 0)).toBe(board);
    const moved = moveItems(board, ["a", "g"], 5, -5);
    expect([moved.beats[0]!.x, moved.beats[0]!.y, moved.groups[0]!.y]).toEqual([5, -5, -5]);
    expect(moved.beats[1]).toBe(board.beats[1]);
  });

  it("lays rectangle fields over listed items only", () => {
    const changed = setItemRects(board, new Map([["b", { width: 300 }]]));
    expect(changed.beats[1]!.width).toBe(300);
    expect(changed.beats[0]).toBe(board.beats[0]);
    const applied = applyRects(board, new Map([["g", { ...board.groups[0]!, x: 7, name: "no" }]]));
    expect(applied.groups[0]).toEqual({ ...board.groups[0], x: 7 });
  });

  it("compacts a beat it updates", () => {
    const updated = updateBeat(board, "a", (b) => ({ ...b, body: "" }));
    expect("body" in updated.beats[0]!).toBe(false);
  });

  it("makes new beats at the point with the default size and a fresh id", () => {
    const made = newBeat({ x: 3, y: 4 }, "Hi");
    expect(made).toMatchObject({ title: "Hi", x: 3, y: 4, width: 200, height: 92 });
    expect(newBeat({ x: 0, y: 0 }).id).not.toBe(made.id);
  });
});
