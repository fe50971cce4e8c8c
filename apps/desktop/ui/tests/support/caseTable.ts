/// <reference types="node" />
/**
 * Reading the shared model case tables in Vitest; the native tests read the same files. A table is
 * a JSON object of sections, each an array of cases with an "id"; the test declares its shape.
 */

import { readFileSync } from "node:fs";
import { resolve } from "node:path";

const modelTables = resolve(import.meta.dirname, "../../../../../tests/fixtures/shared/model");

/** The case table `name` (such as "cues.json") of tests/fixtures/shared/model. */
export function loadCaseTable<T>(name: string): T {
  return JSON.parse(readFileSync(resolve(modelTables, name), "utf8")) as T;
}
