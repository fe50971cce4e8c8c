// The page's wrappers of the three update commands. A download listens for "update-progress"
// while the command runs and reports each event as a fraction (null while the length is
// unknown).

import type { UpdateInfo } from "../../app/commandRecords";
import type { CommandInvoker } from "../../app/commands";
import { invoke, listen, updateProgressEvent, type UpdateProgress } from "../../app/host";

export interface UpdateCommands {
  check(): Promise<UpdateInfo | null>;
  download(onProgress: (fraction: number | null) => void): Promise<void>;
  install(reopen: boolean): Promise<void>;
}

/** Listens for one event; resolves with the function that stops listening. */
export type ListenFn = (
  event: string,
  handler: (event: { payload: UpdateProgress }) => void,
) => Promise<() => void>;

export function updateCommands(
  send: CommandInvoker = invoke,
  listenTo: ListenFn = (event, handler) => listen<UpdateProgress>(event, handler),
): UpdateCommands {
  return {
    check: () => send("update_check"),
    async download(onProgress) {
      const stop = await listenTo(updateProgressEvent, ({ payload }) =>
        onProgress(payload.total ? payload.downloaded / payload.total : null),
      );
      try {
        await send("update_download");
      } finally {
        stop();
      }
    },
    install: async (reopen) => {
      await send("update_install", { reopen });
    },
  };
}
