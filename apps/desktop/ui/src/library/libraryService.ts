// The home screen's way to the native library: one method per library, project and storage
// command. The library folder sits below the shell, so it declares its commands here, the
// frame's command table takes them in, and the service is built over the frame's typed sender;
// every method returns the command's promise as it is, and a rejection carries the native
// message for the caller to show.

import type { BrevaneDocument } from "../model/document";
import type { Command, InvokerOf, NoArgs } from "../model/commandInvoker";
import type {
  ExportTarget,
  LibrarySnapshot,
  NewProject,
  ProjectNameCheck,
  ProjectRef,
  StorageKind,
  StorageLocations,
} from "./libraryRecords";

/** The library's commands of the bridge, by name. */
export interface LibraryCommands {
  library_snapshot: Command<NoArgs, LibrarySnapshot>;
  storage_locations: Command<NoArgs, StorageLocations>;
  /** No folder puts the kind's folder back to its default. */
  set_storage_folder: Command<{ kind: StorageKind; folder?: string | null }, StorageLocations>;
  record_open: Command<{ path: string }, ProjectRef>;
  check_project_name: Command<{ title: string }, ProjectNameCheck>;
  create_project: Command<{ title: string; document: BrevaneDocument }, NewProject>;
  /** Answers the new screenplay's path. */
  create_screenplay_in_project: Command<
    { folder: string; name: string; document: BrevaneDocument },
    string
  >;
  /** Answers the file's new path. */
  rename_screenplay: Command<{ path: string; name: string }, string>;
  /** Answers the folder's new path. */
  rename_project: Command<{ folder: string; title: string }, string>;
  /** Answers the copy's path. */
  duplicate_screenplay: Command<{ path: string }, string>;
  /** Answers the new folder's path. */
  duplicate_project: Command<{ folder: string }, string>;
  set_favorite: Command<{ id: string; favorite: boolean }, null>;
  remove_from_library: Command<{ id: string }, null>;
  delete_from_disk: Command<{ path: string }, null>;
  locate_item: Command<{ id: string; path: string }, null>;
  /** Answers the screenplay to open, or null when the added project has none. */
  add_to_library: Command<{ path: string }, string | null>;
  /** Answers the screenplay's path in the project. */
  add_to_project: Command<{ path: string; folder: string; copy: boolean }, string>;
  reveal_path: Command<{ path: string }, null>;
  open_pdf: Command<{ path: string }, null>;
  export_target: Command<{ name: string; extension: string }, ExportTarget>;
}

/** Sends one of the library's commands. */
type LibraryInvoke = InvokerOf<LibraryCommands>;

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

/** The service over `send`. */
export function createLibraryService(send: LibraryInvoke): LibraryService {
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
