// The file the program was started with (`brevane FILE`, a double-click in the file manager):
// opened once the window is up, as the Open dialog opens what the writer picks there, so it
// meets the same checks and the same messages; a file that cannot be opened leaves the Home
// screen with the message.

import { hostLaunchFile } from "../../app/host";
import type { DocumentFlows } from "../../app/documentFlows";
import * as texts from "../../app/statusTexts";

export async function openLaunchFile(
  flows: DocumentFlows,
  path: string | null = hostLaunchFile(),
): Promise<void> {
  if (path === null) return;
  try {
    await flows.openChosen(path);
  } catch (reason) {
    flows.store.reportFailure(
      texts.openDialogFailedText(typeof reason === "string" ? reason : String(reason)),
    );
  }
}
