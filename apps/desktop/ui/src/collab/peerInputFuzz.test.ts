/**
 * Seeded fuzzing of the readers of what co-writers send: the messages of each role, the join
 * request, the document of a `welcome` and the patches of a `shared`. Each valid seed is bent by
 * a few structured mutations (fields dropped, duplicated or given another type, deep nesting,
 * huge texts, prototype keys, lone surrogates, NaN and infinities) or replaced by random JSON,
 * half of the inputs travelling as JSON text the way a link delivers them. No reader may throw;
 * each answers a value that holds up where it is used next, or a refusal.
 */

import { describe, expect, it } from "vitest";
import { seededRandom, type Random } from "../../tests/support/seededRandom";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../model/document";
import { scriptToEditorDoc } from "../editor/convert/toEditor";
import { checkDocument, checkSharedFields, maxNesting, nestedWithin } from "./documentChecks";
import { applyDocumentPatches, patchPathIsValid, type PatchOp } from "./documentPatches";
import { stepsFromJSON } from "./collabSteps";
import { checkGuestSteps } from "./stepChecks";
import { revisionPasses } from "./saveRules";
import {
  isParticipant,
  readGuestMessage,
  readHostMessage,
  readJoinSignal,
  type Read,
} from "./peerMessages";

const inputsPerReader = 5000;

type Json = Record<string, unknown>;
type Message = { type: string } & Json;

const nested = (levels: number): unknown => {
  let value: unknown = "core";
  for (let i = 0; i < levels; i++) value = i % 2 ? [value] : { a: value };
  return value;
};
const hugeText = "w".repeat(1 << 20);
const prototypeKeys = ["__proto__", "constructor", "prototype", "toString", "hasOwnProperty"];
/** Values a mutation puts in place of a field; containers are made anew on each use. */
const oddValues: (() => unknown)[] = [
  ...[null, true, 0, -1, 0.5, -0, 2 ** 53, NaN, Infinity, -Infinity, "", "\ud800", "x\udc00y"].map(
    (value) => () => value,
  ),
  () => hugeText,
  () => [],
  () => ({}),
  () => [null],
  () => nested(maxNesting + 1),
  () => nested(10000),
  () => JSON.parse('{"__proto__": {"polluted": 1}}'),
];
const scalars = oddValues.slice(0, 13);

function randomJson(rng: Random, keys: readonly string[], depth = 0): unknown {
  switch (rng.below(depth > 3 ? 4 : 6)) {
    case 0:
      return rng.pick(scalars)();
    case 1:
      return rng.pick(keys);
    case 2:
      return rng.below(2000) - 5;
    case 3:
      return rng.chance(0.5);
    case 4:
      return Array.from({ length: rng.below(4) }, () => randomJson(rng, keys, depth + 1));
    default: {
      const object: Json = {};
      for (let i = rng.below(5); i > 0; i--)
        object[rng.pick(keys)] = randomJson(rng, keys, depth + 1);
      return object;
    }
  }
}

/** The containers inside `value` (itself included), to pick a place to mutate. */
function containers(value: unknown, found: (Json | unknown[])[] = [], depth = 0) {
  if (typeof value !== "object" || value === null || depth > 8 || found.length > 200) return found;
  found.push(value as Json);
  for (const inner of Object.values(value)) containers(inner, found, depth + 1);
  return found;
}

/** One structured change at a random place of `value`, which is changed in place. */
function mutate(rng: Random, value: Json, keys: readonly string[]): void {
  const place = rng.pick(containers(value)) as Json;
  const own = Object.keys(place);
  const key = own.length > 0 && rng.chance(0.8) ? rng.pick(own) : rng.pick(keys);
  switch (rng.below(7)) {
    case 0:
      if (Array.isArray(place)) place.splice(rng.below(place.length + 1), 1);
      else delete place[key];
      return;
    case 1:
      if (Array.isArray(place) && place.length > 0) place.push(place[0]);
      else place[rng.pick(keys)] = place[key];
      return;
    case 2:
      place[key] = rng.pick(oddValues)();
      return;
    case 3:
      place[key] = rng.chance(0.5) ? [place[key]] : { [rng.pick(keys)]: place[key] };
      return;
    case 4:
      Object.defineProperty(place, rng.pick(prototypeKeys), {
        value: rng.chance(0.5) ? place[key] : { polluted: 1 },
        enumerable: true,
        writable: true,
        configurable: true,
      });
      return;
    case 5:
      if (typeof place[key] === "string")
        place[key] = `${place[key] as string}${rng.pick(["\ud83c", "\udfac", "\u0000", " "])}`;
      else place[key] = randomJson(rng, keys);
      return;
    default:
      place[key] = randomJson(rng, keys);
  }
}

/** Inputs made from `seeds`, each a mutated seed or random JSON, as objects or via JSON text. */
function* inputs(seed: number, seeds: readonly Json[]): Generator<unknown> {
  const rng = seededRandom(seed);
  const keys = [...new Set(seeds.flatMap((s) => containers(s).flatMap((c) => Object.keys(c))))];
  keys.push(...seeds.map((s) => String(s.type ?? s.kind)), "id", "type", "value", "remove");
  for (let n = 0; n < inputsPerReader; n++) {
    let input: Json;
    if (rng.chance(0.1)) input = { type: rng.pick(keys), ...(randomJson(rng, keys) as Json) };
    else {
      input = structuredClone(rng.pick(seeds));
      for (let m = 1 + rng.below(3); m > 0; m--) mutate(rng, input, keys);
    }
    if (rng.chance(0.5)) {
      let text: string;
      try {
        text = JSON.stringify(input);
      } catch {
        continue;
      }
      yield JSON.parse(text);
    } else yield input;
  }
}

/** Runs `check` on every input; a throw names the input's number. */
function fuzz(seed: number, seeds: readonly Json[], check: (input: unknown) => void): void {
  let n = 0;
  for (const input of inputs(seed, seeds)) {
    try {
      check(input);
    } catch (error) {
      throw new Error(`input ${n} of seed ${seed}: ${(error as Error).stack ?? String(error)}`);
    }
    n++;
  }
  expect(Object.prototype).not.toHaveProperty("polluted");
}

const hex = "0123456789abcdef0123456789abcdef";
const participant = { id: "p1", name: "Ana", color: "#2563eb", host: true };
const step = {
  stepType: "replace",
  from: 1,
  to: 1,
  slice: { content: [{ type: "text", text: "x" }] },
};

function baseDocument(): BrevaneDocument {
  const document = createEmptyDocument("Rain");
  document.project.elements = [newElement("action", "She waits."), newElement("character", "ANA")];
  document.project.beat_board = {
    beats: [{ id: "b1", title: "One", x: 0, y: 0, width: 1, height: 1 }],
  };
  return document;
}

const sharedOps: PatchOp[] = [
  { path: ["project", "metadata", "title"], value: "Sun" },
  { path: ["project", "settings", "page_size"], value: "a4" },
  {
    path: ["project", "beat_board", "beats", "b2"],
    value: { id: "b2", title: "Two", x: 1, y: 1, width: 2, height: 2 },
  },
  { path: ["project", "beat_board", "beats", "b1"], remove: true },
  { path: ["project", "issues"], value: [] },
];

const guestSeeds: Message[] = [
  { type: "steps", version: 3, steps: [step, step], clientID: "p2" },
  {
    type: "steps",
    version: 3,
    steps: [
      { stepType: "attr", pos: 12, attr: "id", value: "e1" },
      {
        stepType: "addMark",
        from: 1,
        to: 3,
        mark: { type: "text_color", attrs: { color: "#a1b2c3" } },
      },
    ],
    clientID: "p2",
  },
  { type: "cursor", id: "p2", anchor: 1, head: 4 },
  { type: "presence", id: "p2", view: "script", focus: ["e1"] },
  { type: "shared", ops: sharedOps, seq: 2 },
  { type: "bye", reason: "left" },
  { type: "handover-ready", code: "BV-7K3M-Q9TX" },
  { type: "handover-failed" },
];

function hostSeeds(): Message[] {
  const document = baseDocument();
  const session = {
    protocol: 1,
    participants: [
      participant,
      { id: "p2", name: "Bo", color: "#d6409f", host: false, away: true },
    ],
    document,
    code: "BV-7K3M-Q9TX",
    guestCopies: false,
    you: { ...participant, id: "p2", host: false },
  };
  return [
    {
      type: "welcome",
      ...session,
      version: 4,
      doc: scriptToEditorDoc(document.project).toJSON(),
      key: hex,
    },
    { type: "catchup", ...session, from: 2, steps: [step], clientIDs: ["p1"] },
    { type: "confirmed", from: 2, steps: [step, step], clientIDs: ["p1", "p2"] },
    { type: "participants", participants: [participant] },
    { type: "shared", ops: sharedOps, seq: 0, author: "p1" },
    { type: "policy", guestCopies: true },
    { type: "moved", code: "BV-7K3M-Q9TX", host: "Ana" },
    { type: "handover", version: 9, members: [{ participant, key: hex }], guestCopies: true },
    { type: "handover-go" },
  ];
}

/** What a reader's answer must be: a refusal, or a message that can be sent on and saved. */
function expectReadable(read: Read<unknown>, reader: (message: Message) => Read<unknown>): void {
  if (!read.ok) {
    expect(typeof read.invalid).toBe("boolean");
    return;
  }
  const message = read.message as Json;
  expect(nestedWithin(message, maxNesting)).toBe(true);
  // What is accepted is relayed as JSON text and read the same on the other side.
  expect(reader(JSON.parse(JSON.stringify(message)) as Message).ok).toBe(true);
}

/** A message as a link hands it over: an object with a string `type`, or nothing. */
const asMessage = (input: unknown) =>
  typeof input === "object" &&
  input !== null &&
  !Array.isArray(input) &&
  typeof (input as Json).type === "string"
    ? (input as Message)
    : null;

describe("readers of co-writer input under fuzzing", () => {
  it("keep every valid seed accepted", () => {
    for (const seed of guestSeeds) expect(readGuestMessage(seed)).toMatchObject({ ok: true });
    for (const seed of hostSeeds()) expect(readHostMessage(seed)).toMatchObject({ ok: true });
    expect(checkDocument(baseDocument())).toBeNull();
    expect(
      readJoinSignal({ kind: "request", name: "Ana", color: "#2563eb", protocol: 1 }),
    ).not.toBeNull();
  });

  it("read guest messages, check their steps on a copy, and apply accepted patches to a copy within the field checks", () => {
    const baseline = baseDocument();
    const before = JSON.stringify(baseline);
    const script = scriptToEditorDoc(baseline.project);
    const state = { schema: script.type.schema } as Parameters<typeof stepsFromJSON>[0];
    fuzz(11, guestSeeds, (input) => {
      const message = asMessage(input);
      if (!message) return;
      const read = readGuestMessage(message);
      expectReadable(read, readGuestMessage);
      if (read.ok && read.message.type === "steps") {
        const steps = stepsFromJSON(state, read.message.steps);
        const problem = steps && checkGuestSteps(script, steps, revisionPasses(baseline));
        expect(problem === null || (typeof problem === "string" && problem !== "")).toBe(true);
      }
      if (!read.ok || read.message.type !== "shared") return;
      for (const op of read.message.ops) expect(patchPathIsValid(op.path)).toBe(true);
      const next = applyDocumentPatches(baseline, read.message.ops);
      const problem = checkSharedFields(next);
      expect(problem === null || typeof problem === "string").toBe(true);
      if (problem === null) expect(nestedWithin(next, maxNesting)).toBe(true);
    });
    expect(JSON.stringify(baseline)).toBe(before);
  });

  it("read host messages, and check the documents they carry", () => {
    fuzz(12, hostSeeds(), (input) => {
      const message = asMessage(input);
      if (!message) return;
      const read = readHostMessage(message);
      expectReadable(read, readHostMessage);
      if (!read.ok || (read.message.type !== "welcome" && read.message.type !== "catchup")) return;
      const problem = checkDocument(read.message.document);
      expect(problem === null || (typeof problem === "string" && problem !== "")).toBe(true);
    });
  });

  it("check documents, passing only what can be saved and shown", () => {
    const seed = baseDocument() as unknown as Json;
    fuzz(13, [seed], (input) => {
      const problem = checkDocument(input);
      if (problem !== null) return expect(typeof problem).toBe("string");
      expect(nestedWithin(input, maxNesting)).toBe(true);
      JSON.stringify(input);
      scriptToEditorDoc((input as BrevaneDocument).project);
    });
  });

  it("read join requests into names the other co-writers accept", () => {
    const seeds: Json[] = [
      { kind: "request", name: "Ana María", color: "#2563eb", protocol: 1 },
      {
        kind: "request",
        name: `${"n".repeat(39)} ${"\u{1F3AC}".repeat(30)}`,
        color: "red",
        protocol: 1,
        rejoin: { key: hex, version: 7 },
      },
    ];
    const loneSurrogate = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/;
    fuzz(14, seeds, (input) => {
      if (typeof input !== "object" || input === null) return;
      const request = readJoinSignal(input as Json);
      if (request === null) return;
      const name = (input as Json).name as string;
      expect(isParticipant({ id: "g", name: request.name, color: "#2563eb", host: false })).toBe(
        true,
      );
      if (!loneSurrogate.test(name)) expect(request.name).not.toMatch(loneSurrogate);
      expect(request.color === "" || /^#[0-9a-fA-F]{6}$/.test(request.color)).toBe(true);
      expect(Number.isSafeInteger(request.protocol)).toBe(true);
    });
  });
});
