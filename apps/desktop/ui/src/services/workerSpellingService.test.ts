import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createSpellingBackend, type SpellingBackend } from "./spellingBackend";
import { spellingRequestHandler } from "./spellingWorkerRequests";
import { WorkerSpellingService, batchDelayMs } from "./workerSpellingService";
import type { WorkerPort } from "./workerClient";
import type { SpellingRequest, WorkerReply } from "./workerMessages";

const bytes = (text: string) => new TextEncoder().encode(text).buffer as ArrayBuffer;
const files = { aff: "SET UTF-8\nTRY ehtacs\n", dic: "4\nthe\ncat\nsat\nmat\n" };

/** A worker port answering in this thread with the real spelling worker's handler. */
function inThreadWorker(sent: string[]): WorkerPort {
  const answer = spellingRequestHandler();
  const port: WorkerPort = {
    onmessage: null,
    onerror: null,
    postMessage(message) {
      const request = message as SpellingRequest;
      sent.push(request.type);
      void answer(request).then((data) => port.onmessage?.({ data } as MessageEvent<WorkerReply>));
    },
    terminate: () => undefined,
  };
  return port;
}

function memoryStore(stored: unknown = undefined) {
  const written: string[][] = [];
  return { written, read: () => stored, write: (words: string[]) => void written.push(words) };
}

/** A backend whose checks wait until the test answers them. */
function heldBackend() {
  const checks: { words: readonly string[]; answer(result: boolean[] | Error): void }[] = [];
  const backend: SpellingBackend = {
    check: (words) =>
      new Promise((resolve, reject) =>
        checks.push({
          words,
          answer: (result) => (result instanceof Error ? reject(result) : resolve(result)),
        }),
      ),
    suggest: () => Promise.reject(new Error("no")),
    dispose: vi.fn(),
  };
  return { backend, checks };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("spelling service", () => {
  it("sends the words asked for within 30 ms as one check, then answers from its cache", async () => {
    const sent: string[] = [];
    const reader = {
      read: () => Promise.resolve({ aff: bytes(files.aff), dic: bytes(files.dic) }),
    };
    const service = new WorkerSpellingService(
      (id) => createSpellingBackend(id, reader, () => inThreadWorker(sent)),
      "en-US",
      memoryStore(),
    );
    const listener = vi.fn();
    service.subscribe(listener);
    service.request(["Teh", "cat"]);
    vi.advanceTimersByTime(batchDelayMs - 1);
    service.request(["sat", "Teh"]);
    expect(service.isMisspelled("Teh")).toBeUndefined();
    await vi.waitFor(() => expect(service.isMisspelled("Teh")).toBe(true));
    expect(sent).toEqual(["load", "check"]);
    expect([service.isMisspelled("cat"), service.isMisspelled("sat")]).toEqual([false, false]);
    expect(listener).toHaveBeenCalledTimes(1);
    service.request(["cat", "Teh"]);
    vi.advanceTimersByTime(batchDelayMs);
    expect(sent).toEqual(["load", "check"]);
    expect(await service.suggest("Teh")).toContain("the");
  });

  it("drops a batch answered after a language switch, telling nobody", async () => {
    const held = heldBackend();
    const created: string[] = [];
    const service = new WorkerSpellingService(
      (id) => (created.push(id), held.backend),
      "en-US",
      memoryStore(),
    );
    service.request(["colour"]);
    vi.advanceTimersByTime(batchDelayMs);
    service.setLanguage("en-GB");
    const listener = vi.fn();
    service.subscribe(listener);
    held.checks[0]!.answer([false]);
    await vi.runAllTimersAsync();
    expect(service.isMisspelled("colour")).toBeUndefined();
    expect(listener).not.toHaveBeenCalled();
    expect(held.backend.dispose).toHaveBeenCalledTimes(1);
    service.request(["colour"]);
    vi.advanceTimersByTime(batchDelayMs);
    expect(created).toEqual(["en-US", "en-GB"]);
    expect(held.checks[1]!.words).toEqual(["colour"]);
  });

  it("marks nothing when a check fails, and suggests nothing", async () => {
    const held = heldBackend();
    const service = new WorkerSpellingService(() => held.backend, "xx", memoryStore());
    service.request(["wrold"]);
    vi.advanceTimersByTime(batchDelayMs);
    held.checks[0]!.answer(new Error("Xx is not installed"));
    await vi.waitFor(() => expect(service.isMisspelled("wrold")).toBe(false));
    expect(await service.suggest("wrold")).toEqual([]);
  });

  it("keeps personal words normalised and sorted, and ignored words for the run", async () => {
    const store = memoryStore(["Bravo", 7, "alpha"]);
    const held = heldBackend();
    const service = new WorkerSpellingService(() => held.backend, "en-US", store);
    service.request(["ZELIG", "zelig", "Ozu", "Ozu\u2019s"]);
    vi.advanceTimersByTime(batchDelayMs);
    held.checks[0]!.answer([false, false, false, false]);
    await vi.waitFor(() => expect(service.isMisspelled("ZELIG")).toBe(true));
    service.addToDictionary("Zelig");
    expect(store.written.at(-1)).toEqual(["alpha", "bravo", "zelig"]);
    expect([service.isMisspelled("ZELIG"), service.isMisspelled("zelig")]).toEqual([false, false]);
    service.ignore("ozu\u2019s");
    expect([service.isMisspelled("Ozu's"), service.isMisspelled("Ozu")]).toEqual([false, true]);
    service.removeFromDictionary("ALPHA");
    service.removeFromDictionary("nothing");
    expect(store.written).toEqual([
      ["alpha", "bravo", "zelig"],
      ["bravo", "zelig"],
    ]);
    expect(service.dictionaryWords).toEqual(["bravo", "zelig"]);
  });

  it.each([["not json"], [{ words: ["a"] }], [null]])(
    "reads a stored %j as no personal words",
    (stored) => {
      const service = new WorkerSpellingService(
        () => heldBackend().backend,
        "en-US",
        memoryStore(stored),
      );
      expect(service.dictionaryWords).toEqual([]);
    },
  );
});
