/// <reference types="node" />
/**
 * Reading the shared case tables and lists in Vitest; the native tests read the same files. A
 * model table is a JSON object of sections, each an array of cases with an "id"; the test
 * declares its shape.
 */

import { readFileSync } from "node:fs";
import { resolve } from "node:path";

const sharedFixtures = resolve(import.meta.dirname, "../../../../../tests/fixtures/shared");

/** The file at `path` under tests/fixtures/shared (such as "commands.json"), parsed. */
export function loadSharedFixture<T>(path: string): T {
  return JSON.parse(readFileSync(resolve(sharedFixtures, path), "utf8")) as T;
}

/** The case table `name` (such as "cues.json") of tests/fixtures/shared/model. */
export function loadCaseTable<T>(name: string): T {
  return loadSharedFixture<T>(`model/${name}`);
}
