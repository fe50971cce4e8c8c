import { describe, expect, it } from "vitest";
import {
  ChunkAssembler,
  maxChunkCount,
  maxUnfinishedMessages,
  parsePeerMessage,
  splitIntoChunks,
} from "./messageChunks";

const chunk = (id: number, i: number, n: number, d: string) => JSON.stringify({ $f: id, i, n, d });

describe("splitIntoChunks and ChunkAssembler", () => {
  it("sends 16000 units whole and 16001 as two chunks that join back", () => {
    expect(splitIntoChunks("a".repeat(16000), 1)).toEqual(["a".repeat(16000)]);
    const chunks = splitIntoChunks("b".repeat(16001), 7);
    expect(chunks.map((text) => JSON.parse(text))).toEqual([
      { $f: 7, i: 0, n: 2, d: "b".repeat(16000) },
      { $f: 7, i: 1, n: 2, d: "b" },
    ]);
    expect(chunks[0]!.startsWith('{"$f":')).toBe(true);
  });

  it("joins pieces cut inside a surrogate pair, in any order, once", () => {
    const text = "x" + "😀".repeat(20);
    const chunks = splitIntoChunks(text, 3, 4);
    expect(chunks.some((piece) => /\\ud83d"/.test(piece))).toBe(true);
    const assembler = new ChunkAssembler();
    const reversed = [...chunks].reverse();
    const results = [reversed[0]!, ...reversed].map((piece) => assembler.push(piece));
    expect(results.filter((result) => result !== null)).toEqual([text]);
  });

  it("drops a damaged chunk while the link's other messages still arrive", () => {
    const assembler = new ChunkAssembler();
    const [first, second] = splitIntoChunks("c".repeat(20), 1, 10);
    expect(assembler.push(first!)).toBeNull();
    expect(assembler.push(second!.slice(0, -3))).toBeNull();
    expect(assembler.push('{"type":"cursor"}')).toBe('{"type":"cursor"}');
    const other = splitIntoChunks("d".repeat(30), 2, 10);
    expect(other.map((piece) => assembler.push(piece))).toEqual([null, null, "d".repeat(30)]);
    expect(assembler.capBreaks).toBe(0);
  });

  it.each([
    ["too many pieces", [chunk(1, 0, maxChunkCount + 1, "x")]],
    ["an overlong piece", [chunk(1, 0, 2, "x".repeat(16001))]],
    [
      "a 33rd unfinished message",
      Array.from({ length: maxUnfinishedMessages + 1 }, (_, id) => chunk(id + 1, 0, 2, "x")),
    ],
  ])("drops the message and counts a cap break for %s", (_, pieces) => {
    const assembler = new ChunkAssembler();
    for (const piece of pieces) expect(assembler.push(piece)).toBeNull();
    expect(assembler.capBreaks).toBe(1);
    // The dropped message cannot complete with its remaining piece.
    expect(assembler.push(chunk(pieces.length, 1, 2, "y"))).toBeNull();
  });

  it("still completes a message while 32 others wait", () => {
    const assembler = new ChunkAssembler();
    for (let id = 1; id <= maxUnfinishedMessages; id++) assembler.push(chunk(id, 0, 2, "x"));
    expect(assembler.push(chunk(1, 1, 2, "y"))).toBe("xy");
    expect(assembler.push(chunk(99, 0, 1, "z"))).toBe("z");
    expect(assembler.capBreaks).toBe(0);
  });
});

describe("parsePeerMessage with hostile input", () => {
  const deep = "[".repeat(100000) + "]".repeat(100000);
  const cases: [string, string, unknown][] = [
    ["a message", '{"type":"bye","reason":"left"}', { type: "bye", reason: "left" }],
    ["an array", '[{"type":"bye"}]', null],
    ["null", "null", null],
    ["a number type", '{"type":7}', null],
    ["no type", '{"kind":"offer"}', null],
    ["a string", '"type"', null],
    ["broken JSON", '{"type":"bye"', null],
    ["an empty text", "", null],
    ["deep nesting", deep, null],
    ["a lone surrogate", '{"type":"\\ud800"}', { type: "\ud800" }],
    ["a proto key", '{"type":"x","__proto__":{"polluted":true}}', { type: "x" }],
  ];
  it.each(cases)("%s", (_, text, expected) => {
    const message = parsePeerMessage(text);
    if (expected === null) expect(message).toBeNull();
    else expect(message).toMatchObject(expected as object);
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it("never throws and only answers objects with a string type on random input", () => {
    let seed = 12345;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31;
    const alphabet = '{}[]":,\\ntypeu0123456789.-+eE\ud800 ';
    for (let round = 0; round < 2000; round++) {
      let text = round % 2 ? '{"type":' : "";
      const length = Math.floor(random() * 40);
      for (let i = 0; i < length; i++) text += alphabet[Math.floor(random() * alphabet.length)];
      const message = parsePeerMessage(text);
      if (message !== null) expect(typeof message.type).toBe("string");
    }
  });
});
