// What the frame takes from the library: the home screen, the library and sample services and
// the dialogs that pick a place in the library.

export { HomeScreen } from "./HomeScreen";
export { SamplesDialog } from "./SamplesDialog";
export { FileExistsDialog } from "./libraryDialogs";
export { documentSummary, fileNameOfPath } from "./libraryPaths";
export type { LibrarySnapshot } from "./libraryRecords";
export { createLibraryService } from "./libraryService";
export type { LibraryService } from "./libraryService";
export { documentFromSample, listSampleScripts } from "./samples/sampleScripts";
export type { SampleEntry } from "./samples/sampleScripts";
