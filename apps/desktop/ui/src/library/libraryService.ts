// The home screen's way to the native library: one method per library, project and storage
// command. The library folder sits below the shell, so the service is built over a plain
// command sender that the shell hands in; every method returns the command's promise as it is,
// and a rejection carries the native message for the caller to show.

import type { BrevaneDocument } from "../model/document";
import type {
  ExportTarget,
  LibrarySnapshot,
  NewProject,
  ProjectNameCheck,
  ProjectRef,
  StorageKind,
  StorageLocations,
} from "./libraryRecords";

/** Sends one named command with its arguments; resolves with the reply or rejects with a message. */
export type LibraryInvoke = (command: string, args: Record<string, unknown>) => Promise<unknown>;

/** The library's commands as methods. */
export interface LibraryService {
  snapshot(): Promise<LibrarySnapshot>;
  storageLocations(): Promise<StorageLocations>;
  setStorageFolder(kind: StorageKind, folder: string | null): Promise<StorageLocations>;
  recordOpen(path: string): Promise<ProjectRef>;
  checkProjectName(title: string): Promise<ProjectNameCheck>;
  createProject(title: string, document: BrevaneDocument): Promise<NewProject>;
  createScreenplayInProject(
    folder: string,
    name: string,
    document: BrevaneDocument,
  ): Promise<string>;
  renameScreenplay(path: string, name: string): Promise<string>;
  renameProject(folder: string, title: string): Promise<string>;
  duplicateScreenplay(path: string): Promise<string>;
  duplicateProject(folder: string): Promise<string>;
  setFavorite(id: string, favorite: boolean): Promise<null>;
  removeFromLibrary(id: string): Promise<null>;
  deleteFromDisk(path: string): Promise<null>;
  locate(id: string, path: string): Promise<null>;
  add(path: string): Promise<string | null>;
  addToProject(path: string, folder: string, copy: boolean): Promise<string>;
  reveal(path: string): Promise<null>;
  openPdf(path: string): Promise<null>;
  exportTarget(name: string, extension: string): Promise<ExportTarget>;
}

/** The service over `invoke`. */
export function createLibraryService(invoke: LibraryInvoke): LibraryService {
  const send = <Reply>(command: string, args: Record<string, unknown> = {}) =>
    invoke(command, args) as Promise<Reply>;
  return {
    snapshot: () => send("library_snapshot"),
    storageLocations: () => send("storage_locations"),
    setStorageFolder: (kind, folder) => send("set_storage_folder", { kind, folder }),
    recordOpen: (path) => send("record_open", { path }),
    checkProjectName: (title) => send("check_project_name", { title }),
    createProject: (title, document) => send("create_project", { title, document }),
    createScreenplayInProject: (folder, name, document) =>
      send("create_screenplay_in_project", { folder, name, document }),
    renameScreenplay: (path, name) => send("rename_screenplay", { path, name }),
    renameProject: (folder, title) => send("rename_project", { folder, title }),
    duplicateScreenplay: (path) => send("duplicate_screenplay", { path }),
    duplicateProject: (folder) => send("duplicate_project", { folder }),
    setFavorite: (id, favorite) => send("set_favorite", { id, favorite }),
    removeFromLibrary: (id) => send("remove_from_library", { id }),
    deleteFromDisk: (path) => send("delete_from_disk", { path }),
    locate: (id, path) => send("locate_item", { id, path }),
    add: (path) => send("add_to_library", { path }),
    addToProject: (path, folder, copy) => send("add_to_project", { path, folder, copy }),
    reveal: (path) => send("reveal_path", { path }),
    openPdf: (path) => send("open_pdf", { path }),
    exportTarget: (name, extension) => send("export_target", { name, extension }),
  };
}
