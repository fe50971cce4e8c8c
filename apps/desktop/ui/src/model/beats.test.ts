import { describe, expect, it } from "vitest";
import type { Beat, BeatGroup, EmbeddedImage } from "./document";
import { beatsByScene, duplicateItems, freeBeatSpot, removeItems, setBeatPicture } from "./beats";
import { compactBeatBoard, normalizeBeatBoard, type NormalBeatBoard } from "./boardRecords";

const beat = (id: string, extra: Partial<Beat> = {}): Beat => ({
  id,
  title: id,
  x: 0,
  y: 0,
  width: 200,
  height: 92,
  ...extra,
});

const picture = (id: string, pixel_width: number, pixel_height: number): EmbeddedImage => ({
  id,
  media_type: "image/png",
  data: "",
  pixel_width,
  pixel_height,
});

describe("pictures on beats", () => {
  it.each([
    ["a wide picture", picture("p", 1000, 500), 92 + 87],
    ["a tall picture, capped", picture("p", 100, 1000), 92 + 360],
    ["a picture without pixels", picture("p", 0, 0), 92],
  ])("%s changes the card's height", (_name, image, height) => {
    const board = normalizeBeatBoard({ beats: [beat("a")] });
    const shown = setBeatPicture(board, "a", image);
    expect(shown.beats[0]).toMatchObject({ height, image_id: "p" });
    expect(shown.images).toEqual([image]);
    const removed = setBeatPicture(shown, "a", null);
    expect(removed.beats[0]!.height).toBe(92);
    expect("image_id" in removed.beats[0]!).toBe(false);
  });

  it("never leaves a card below the smallest height when a picture goes", () => {
    const board = normalizeBeatBoard({
      beats: [beat("a", { height: 100, image_id: "p" })],
      images: [picture("p", 100, 1000)],
    });
    expect(setBeatPicture(board, "a", undefined).beats[0]!.height).toBe(48);
  });

  it("replaces a stored image of the same id and keeps a shared picture until both lose it", () => {
    const board = normalizeBeatBoard({
      beats: [beat("a", { image_id: "p" }), beat("b", { image_id: "p" })],
      images: [picture("p", 10, 10), picture("q", 10, 10)],
    });
    const replaced = setBeatPicture(board, "a", picture("p", 20, 10));
    expect(replaced.images!.map((i) => [i.id, i.pixel_width])).toEqual([
      ["q", 10],
      ["p", 20],
    ]);
    const oneLeft = setBeatPicture(board, "a", null);
    expect(compactBeatBoard(oneLeft)!.images!.map((i) => i.id)).toEqual(["p"]);
    const none = setBeatPicture(oneLeft, "b", null);
    expect("images" in compactBeatBoard(none)!).toBe(false);
  });

  it("returns the very board when there is nothing to do", () => {
    const board = normalizeBeatBoard({ beats: [beat("a")] });
    expect(setBeatPicture(board, "a", null)).toBe(board);
    expect(setBeatPicture(board, "missing", picture("p", 1, 1))).toBe(board);
  });
});

describe("removing and duplicating", () => {
  const group = (id: string, structure?: unknown): BeatGroup => ({
    id,
    name: id,
    kind: "custom",
    x: 0,
    y: 0,
    width: 500,
    height: 500,
    ...(structure ? { structure } : {}),
  });
  const board: NormalBeatBoard = normalizeBeatBoard({
    beats: [beat("a"), beat("b", { x: 300 }), beat("c", { x: 600 })],
    groups: [
      group("g1", { model: "three_act", step: "act_1", instance: "i" }),
      group("g2", { model: "three_act", step: "act_2", instance: "i" }),
      group("plain"),
    ],
    connections: [
      { id: "ab", from: "a", to: "b", label: "then" },
      { id: "bc", from: "b", to: "c" },
    ],
  });

  it("removes every connection that loses an end", () => {
    const removed = removeItems(board, ["b"]);
    expect(removed.beats.map((b) => b.id)).toEqual(["a", "c"]);
    expect(removed.connections).toEqual([]);
    expect(removeItems(board, new Set(["ab", "plain"])).connections.map((c) => c.id)).toEqual([
      "bc",
    ]);
  });

  it.each([
    [["a", "b"], 1],
    [["a"], 0],
    [["a", "c"], 0],
  ])("duplicating %j copies %i connections", (ids, copied) => {
    const { board: out, ids: newIds } = duplicateItems(board, ids);
    expect(out.connections.length - board.connections.length).toBe(copied);
    expect(newIds).toHaveLength(ids.length);
    const copies = out.beats.slice(board.beats.length);
    expect(
      copies.map((b) => [b.title, b.x - board.beats.find((o) => o.title === b.title)!.x, b.y]),
    ).toEqual(ids.map((id) => [id, 24, 24]));
    for (const c of out.connections.slice(board.connections.length)) {
      expect(newIds).toContain(c.from);
      expect(c.label).toBe("then");
    }
  });

  it("gives copies of one placement one fresh shared instance, and copies no beats of groups", () => {
    const { board: out } = duplicateItems(board, ["g1", "g2", "plain"], 10);
    const copies = out.groups.slice(3);
    const instances = copies.map(
      (g) => (g.structure as { instance?: string } | undefined)?.instance,
    );
    expect(instances[0]).toBe(instances[1]);
    expect(instances[0]).not.toBe("i");
    expect(copies[2]!.structure).toBeUndefined();
    expect(out.beats).toHaveLength(3);
  });
});

describe("scenes and free spots", () => {
  it("lists the beats of each scene, twice when linked twice", () => {
    const a = beat("a", { scene_ids: ["s1", "s1"] });
    const b = beat("b", { scene_ids: ["s1", "s2"] });
    const map = beatsByScene(normalizeBeatBoard({ beats: [a, b] }));
    expect(map.get("s1")).toEqual([a, a, b]);
    expect(map.get("s2")).toEqual([b]);
  });

  it("steps away from beat corners by 24, at most 50 times", () => {
    const board = normalizeBeatBoard({ beats: [beat("a", { x: 100, y: 100 })] });
    expect(freeBeatSpot(board, { x: 105, y: 95 })).toEqual({ x: 129, y: 119 });
    expect(freeBeatSpot(board, { x: 112, y: 100 })).toEqual({ x: 112, y: 100 });
    const diagonal = normalizeBeatBoard({
      beats: Array.from({ length: 60 }, (_, i) => beat(`d${i}`, { x: i * 24, y: i * 24 })),
    });
    expect(freeBeatSpot(diagonal, { x: 0, y: 0 })).toEqual({ x: 1200, y: 1200 });
  });
});
