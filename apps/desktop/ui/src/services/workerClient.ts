/**
 * The page's end of a worker: numbers the requests 1, 2, 3, …, matches replies by `id` and turns
 * them into promises. A worker that fails to start or to run rejects everything it was asked.
 */

import type { WorkerReply } from "./workerMessages";

/** What the client needs of a worker; tests hand in one that answers in the same thread. */
export interface WorkerPort {
  postMessage(message: unknown, transfer: Transferable[]): void;
  onmessage: ((event: MessageEvent<WorkerReply>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  terminate(): void;
}

interface WorkerClient {
  /** Sends `{type, id, ...fields}`; resolves with `result`, rejects with `error`. */
  send(type: string, fields: object, transfer?: Transferable[]): Promise<unknown>;
  /** Ends the worker; requests still waiting are rejected. */
  terminate(): void;
}

const workerStoppedMessage = "The worker was stopped";

export function createWorkerClient(worker: WorkerPort, failedMessage: string): WorkerClient {
  let nextId = 1;
  let broken: string | null = null;
  const pending = new Map<number, { resolve(value: unknown): void; reject(error: Error): void }>();
  const failAll = (message: string) => {
    broken = message;
    for (const request of pending.values()) request.reject(new Error(message));
    pending.clear();
  };
  worker.onmessage = (event) => {
    const reply = event.data;
    const request = pending.get(reply.id);
    if (!request) return;
    pending.delete(reply.id);
    if (typeof reply.error === "string") request.reject(new Error(reply.error));
    else request.resolve(reply.result);
  };
  worker.onerror = () => failAll(failedMessage);
  return {
    send(type, fields, transfer = []) {
      if (broken !== null) return Promise.reject(new Error(broken));
      const id = nextId++;
      return new Promise((resolve, reject) => {
        pending.set(id, { resolve, reject });
        worker.postMessage({ ...fields, type, id }, transfer);
      });
    },
    terminate() {
      worker.terminate();
      failAll(workerStoppedMessage);
    },
  };
}
