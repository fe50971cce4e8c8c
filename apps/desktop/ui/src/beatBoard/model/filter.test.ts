import { describe, expect, it } from "vitest";
import type { Beat, ScreenplayElement } from "../../model/document";
import { normalizeBeatBoard } from "../../model/boardRecords";
import {
  bareCharacterName,
  beatMatchesFilter,
  boardCharacterNames,
  boardTags,
  emptyBeatFilter,
  isBeatFilterActive,
  uniqueSortedNames,
  type BeatFilter,
} from "./filter";

const anna: Beat = {
  id: "b",
  title: "Storm",
  body: "The roof gives way",
  tags: ["Weather"],
  characters: ["ANNA"],
  scene_ids: ["s"],
  color: "blue",
  x: 0,
  y: 0,
  width: 200,
  height: 92,
};
const plain: Beat = { id: "p", title: "", x: 0, y: 0, width: 200, height: 92 };
const membership = new Map([["b", ["g1"]]]);

describe("the board filter", () => {
  it.each<[string, Partial<BeatFilter>, boolean, boolean]>([
    ["nothing set", {}, true, true],
    ["query in a character", { query: " ann " }, true, false],
    ["query in the body", { query: "ROOF" }, true, false],
    ["query in a tag", { query: "weath" }, true, false],
    ["query nowhere", { query: "zebra" }, false, false],
    ["character folded", { character: "anna" }, true, false],
    ["character partly", { character: "ann" }, false, false],
    ["tag folded", { tag: "weather" }, true, false],
    ["group", { groupId: "g1" }, true, false],
    ["other group", { groupId: "g2" }, false, false],
    ["linked", { link: "linked" }, true, false],
    ["unlinked", { link: "unlinked" }, false, true],
    ["colour", { color: "blue" }, true, false],
    ["red colour", { color: "red" }, false, false],
  ])("%s: Anna's beat %s, an empty beat %s", (_name, part, matchesAnna, matchesPlain) => {
    const filter = { ...emptyBeatFilter, ...part };
    expect(beatMatchesFilter(anna, filter, membership)).toBe(matchesAnna);
    expect(beatMatchesFilter(plain, filter, membership)).toBe(matchesPlain);
  });

  it.each<[Partial<BeatFilter>, boolean]>([
    [{}, false],
    [{ query: "   " }, false],
    [{ query: "a" }, true],
    [{ link: "unlinked" }, true],
    [{ color: "red" }, true],
  ])("with %j is active: %s", (part, active) => {
    expect(isBeatFilterActive({ ...emptyBeatFilter, ...part })).toBe(active);
  });
});

describe("names and tags", () => {
  const cue = (text: string): ScreenplayElement => ({ id: text, type: "character", text });

  it.each([
    ["ANNA (V.O.)", "ANNA"],
    ["BOB ^", "BOB"],
    ["(V.O.)", ""],
    ["DR. (beat) WHO", "DR.  WHO"],
  ])("bare name of %s is %s", (text, bare) => {
    expect(bareCharacterName(text)).toBe(bare);
  });

  it("keeps the first written form of each name, sorted", () => {
    expect(uniqueSortedNames([" bob", "Anna", "BOB", "", "anna "])).toEqual(["Anna", "bob"]);
  });

  it("offers names typed on beats before the script's forms", () => {
    const board = normalizeBeatBoard({ beats: [{ ...plain, characters: ["Anna"] }] });
    const elements = [
      cue("ANNA (V.O.)"),
      cue("BOB ^"),
      cue("(V.O.)"),
      { ...cue("X"), type: "action" as const },
    ];
    expect(boardCharacterNames(board, elements)).toEqual(["Anna", "BOB"]);
    expect(boardCharacterNames(board, [cue("ANNA (V.O.)")])).toEqual(["Anna"]);
  });

  it("lists every tag once", () => {
    const board = normalizeBeatBoard({
      beats: [anna, { ...plain, tags: ["weather", "Act"] }],
    });
    expect(boardTags(board)).toEqual(["Act", "Weather"]);
  });
});
