/**
 * The messages between the page and its two workers. Every request carries `type` and `id`; the
 * reply carries the same `id` and either `result` or `error` (a text).
 */

export type SpellingRequest =
  | { type: "load"; id: number; name: string; aff: ArrayBuffer; dic: ArrayBuffer }
  | { type: "check"; id: number; words: string[] }
  | { type: "suggest"; id: number; word: string };

export type ThesaurusRequest =
  | { type: "load"; id: number; data: ArrayBuffer; english: boolean }
  | { type: "lookup"; id: number; word: string };

export interface WorkerReply {
  id: number;
  result?: unknown;
  error?: string;
}

/** The reply for `id` once `work` settles: its value as `result`, a failure's text as `error`. */
export async function settle(id: number, work: Promise<unknown>): Promise<WorkerReply> {
  try {
    return { id, result: await work };
  } catch (failure) {
    return { id, error: errorText(failure) };
  }
}

/** A failure as text: a text as it is, an error's message, else its text form. */
export function errorText(failure: unknown): string {
  if (typeof failure === "string") return failure;
  if (failure instanceof Error) return failure.message;
  return String(failure);
}
