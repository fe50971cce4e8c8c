import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { describe, expect, it } from "vitest";
import { spellingRequestHandler } from "./spellingWorkerRequests";
import type { SpellingRequest } from "./workerMessages";

const bytes = (text: string) => new TextEncoder().encode(text).buffer as ArrayBuffer;
const tinyAff = "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz'\nICONV 1\nICONV \u2019 '\n";
const tinyDic = ["9", "cat", "bat", "hat", "mat", "rat", "sat", "pat", "the", "don't"].join("\n");

/** A handler with `aff` and `dic` loaded, and a function sending further requests. */
async function loaded(aff: string, dic: string) {
  const answer = spellingRequestHandler();
  let id = 1;
  const send = (request: { type: "check"; words: string[] } | { type: "suggest"; word: string }) =>
    answer({ ...request, id: ++id } as SpellingRequest);
  const load = await answer({
    type: "load",
    id: 1,
    name: "dictionary-xx",
    aff: bytes(aff),
    dic: bytes(dic),
  });
  return { load, send };
}

describe("spelling worker", () => {
  it("answers a request before any load with an error", async () => {
    const answer = spellingRequestHandler();
    expect(await answer({ type: "check", id: 7, words: ["cat"] })).toEqual({
      id: 7,
      error: "No dictionary loaded",
    });
    expect(await answer({ type: "suggest", id: 8, word: "cat" })).toEqual({
      id: 8,
      error: "No dictionary loaded",
    });
  });

  it("checks a batch in order, a curly apostrophe as a straight one", async () => {
    const { load, send } = await loaded(tinyAff, tinyDic);
    expect(load).toEqual({ id: 1, result: [] });
    expect(await send({ type: "check", words: ["cat", "zat", "don\u2019t", "don't"] })).toEqual({
      id: 2,
      result: [true, false, true, true],
    });
  });

  it("suggests at most six spellings, a capitalised word's lower-case ones first", async () => {
    const { send } = await loaded(tinyAff, tinyDic);
    const many = (await send({ type: "suggest", word: "zat" })).result as string[];
    expect(many.length).toBe(6);
    expect(many.every((word) => word.endsWith("at"))).toBe(true);
    expect(((await send({ type: "suggest", word: "Teh" })).result as string[])[0]).toBe("the");
  });

  it.each([
    [
      "a word list without its count",
      tinyAff,
      "cat\nhat",
      "its word list does not start with a count",
    ],
    ["an affix file with NUL bytes", "SET UTF-8\0\0", tinyDic, "its affix file is not text"],
    [
      "a word list of another dictionary's format",
      tinyAff,
      "2\n\u00ff\u00fe\n\u00fd",
      "could not be loaded",
    ],
  ])("fails the load of %s, and every later request with it", async (_name, aff, dic, reason) => {
    const { load, send } = await loaded(aff, dic);
    expect(load.error).toContain(reason);
    expect(await send({ type: "check", words: ["cat"] })).toEqual({ id: 2, error: load.error });
    expect(await send({ type: "suggest", word: "cat" })).toEqual({ id: 3, error: load.error });
  });

  it("offers The for Teh with the built-in English dictionary", async () => {
    const require = createRequire(import.meta.url);
    const file = (name: string) =>
      readFileSync(join(dirname(require.resolve("dictionary-en")), name)).toString("utf8");
    const { send } = await loaded(file("index.aff"), file("index.dic"));
    expect((await send({ type: "check", words: ["Teh", "cat", "sat"] })).result).toEqual([
      false,
      true,
      true,
    ]);
    expect((await send({ type: "suggest", word: "Teh" })).result).toContain("the");
  });
});
