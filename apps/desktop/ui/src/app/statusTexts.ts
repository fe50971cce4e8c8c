// The texts the document flows put into the status line. File names are the last segment of a
// path; error texts are the rejected command's message as given.

import { documentFileName } from "../model/paths";

/** The status at start. */
export const readyText = "Ready";
/** Outside the desktop host, for Save As, Save a Copy and Save of a document without a file. */
export const nativeDialogsText = "Native file dialogs are available in the desktop build.";
/** Outside the desktop host, for the open dialog. */
export const openNeedsDesktopText = "Opening files works in the Brevane desktop app.";
/** Revert without a file or outside the desktop host. */
export const revertNeedsFileText =
  "Revert to Saved needs a screenplay that has been saved in the desktop app.";
/** Revert of a clean document. */
export const nothingToRevertText =
  "There are no unsaved changes: the file already matches the screenplay.";
/** A copy onto the open file itself. */
export const copyOntoItselfText =
  "A copy needs a different name: that is the file you are working on. Use Save to update it.";
/** A project manifest without screenplays was added from the open dialog. */
export const emptyProjectAddedText =
  "Added the project to the Home Screen. It has no screenplays yet.";
export const newScreenplayText = "New screenplay. Save it to keep it on the Home Screen.";
export const openingText = "Opening…";
export const importingText = "Importing…";
export const savingText = "Saving…";
export const autosavedText = "Autosaved";

export const openedText = (path: string) => `Opened ${documentFileName(path)}`;
/** How the native side's message about a file that holds no screenplay ends, after its name. */
export const notScreenplayEnding =
  " is not a Brevane screenplay. Brevane opens .brevane files; FDX files come in through Import.";
/** A failed open; a file that holds no screenplay is named by the native message alone. */
export const openFailedText = (path: string, error: string) =>
  error.endsWith(notScreenplayEnding)
    ? error
    : `Could not open ${documentFileName(path)}: ${error}`;
export const openDialogFailedText = (error: string) => `Open failed: ${error}`;
export const importedText = (path: string) =>
  `Imported ${documentFileName(path)}. Save it to keep it as a Brevane screenplay.`;
export const importFailedText = (error: string) =>
  `Could not import the Final Draft file: ${error}`;
export const savedText = (path: string) => `Saved ${documentFileName(path)}`;
/** A failed save: `automatic` names it "Autosave", else "Save". */
export const saveFailedText = (automatic: boolean, error: string) =>
  `${automatic ? "Autosave" : "Save"} failed: ${error}`;
export const copySavedText = (copy: string, open: string | null) =>
  `Saved a copy as ${documentFileName(copy)}. You are still working on ${documentFileName(open)}.`;
export const copyFailedText = (error: string) => `Save a Copy failed: ${error}`;
export const revertedText = (path: string) =>
  `Went back to the saved version of ${documentFileName(path)}.`;
export const revertFailedText = (error: string) => `Revert failed: ${error}`;
export const recoverFailedText = (error: string) => `Could not recover that copy: ${error}`;
export const recoveredText = (name: string, path: string | null) =>
  path
    ? `Recovered ${name}. Save it to keep it: Save As can replace the original, ${documentFileName(path)}.`
    : `Recovered ${name}. Save it to keep it.`;

/** Window operations that the shell refused. */
export const windowFailureTexts = {
  minimize: (error: string) => `Could not minimize the window: ${error}`,
  resize: (error: string) => `Could not resize the window: ${error}`,
  close: (error: string) => `Could not close the window: ${error}`,
  read: (error: string) => `Could not read the window state: ${error}`,
};

/** "a", "a and b", "a, b and c". */
export function listText(items: readonly string[]): string {
  if (items.length < 2) return items.join("");
  return `${items.slice(0, -1).join(", ")} and ${items.at(-1)}`;
}

/** The status after an FDX export, naming what the file could not carry. */
export function fdxExportMessage(
  fileName: string,
  folderName: string,
  result: { left_out: readonly string[] },
): string {
  const text = `Exported ${fileName} to ${folderName}.`;
  if (result.left_out.length === 0) return text;
  return `${text} Not included (Final Draft files have no place for them): ${listText(result.left_out)}.`;
}
