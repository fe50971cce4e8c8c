/**
 * A desktop bridge for the frame's unit tests: each command answers from a table (a thrown
 * string rejects, as the host's refusals do) and is recorded; the open dialog answers nothing
 * and the save dialog answers `chosen`.
 */

import { vi } from "vitest";
import type { AppBridge } from "../../src/app/appState";

/** How a command answers its arguments. */
export type BridgeAnswer = (args: Record<string, unknown>) => unknown;

export function fakeBridge(
  answers: Record<string, BridgeAnswer> = {},
  options: { desktop?: boolean; chosen?: string | null } = {},
) {
  const calls: [string, Record<string, unknown>][] = [];
  const saveDialog = vi.fn(
    async (_options: object): Promise<string | null> => options.chosen ?? null,
  );
  const bridge: AppBridge = {
    desktop: () => options.desktop ?? true,
    invoke: async <T>(name: string, args: Record<string, unknown> = {}) => {
      calls.push([name, args]);
      const answer = answers[name];
      if (!answer) throw `Command ${name} not found`;
      return answer(args) as T;
    },
    showOpenDialog: vi.fn(async () => null),
    showSaveDialog: saveDialog,
  };
  return { bridge, calls, saveDialog, names: () => calls.map(([name]) => name) };
}
