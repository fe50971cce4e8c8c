import { describe, expect, it } from "vitest";
import { createSpellingBackend } from "./spellingBackend";
import { createThesaurusBackend } from "./thesaurusBackend";
import { thesaurusRequestHandler } from "./thesaurusWorkerRequests";
import type { WorkerPort } from "./workerClient";
import type { ThesaurusRequest, WorkerReply } from "./workerMessages";

/** A port answering with `answer` in this thread; `sent` records each request. */
function port(answer: (request: never) => Promise<WorkerReply>, sent: unknown[] = []): WorkerPort {
  const worker: WorkerPort = {
    onmessage: null,
    onerror: null,
    postMessage(message) {
      sent.push(message);
      void answer(message as never).then((data) =>
        worker.onmessage?.({ data } as MessageEvent<WorkerReply>),
      );
    },
    terminate: () => undefined,
  };
  return worker;
}

const thesaurusFile = new TextEncoder().encode("UTF-8\nstudy|1\n(noun)|survey\n");

describe("worker backends", () => {
  it("loads the built-in thesaurus with English base forms and answers look-ups", async () => {
    const sent: unknown[] = [];
    const backend = createThesaurusBackend(
      "thesaurus-en",
      { readThesaurus: () => Promise.resolve(thesaurusFile.slice().buffer) },
      () => port(thesaurusRequestHandler() as (request: ThesaurusRequest) => never, sent),
    );
    expect((await backend.lookup("studies"))?.word).toBe("study");
    expect(await backend.lookup("nothing")).toBeNull();
    expect(sent.map((m) => (m as { type: string; english?: boolean }).english)).toEqual([
      true,
      undefined,
      undefined,
    ]);
  });

  it("rejects every request with the reason the files could not be read", async () => {
    const backend = createSpellingBackend(
      "de",
      { read: () => Promise.reject(new Error("German (Germany) is not installed")) },
      () => port(() => Promise.resolve({ id: 0 })),
    );
    await expect(backend.check(["Hallo"])).rejects.toThrow("German (Germany) is not installed");
    await expect(backend.suggest("Hallo")).rejects.toThrow("German (Germany) is not installed");
  });

  it("rejects what a worker that failed to run was asked, and accepts all without workers", async () => {
    const silent = port(() => new Promise<WorkerReply>(() => undefined));
    const backend = createSpellingBackend(
      "en-US",
      { read: () => Promise.resolve({ aff: new ArrayBuffer(1), dic: new ArrayBuffer(1) }) },
      () => silent,
    );
    const check = backend.check(["cat"]);
    silent.onerror?.(new ErrorEvent("error"));
    await expect(check).rejects.toThrow("The spelling worker stopped");
    const without = createSpellingBackend(
      "en-US",
      { read: () => Promise.reject(new Error()) },
      () => null,
    );
    expect(await without.check(["Teh", "cat"])).toEqual([true, true]);
  });
});
