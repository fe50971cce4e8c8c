// The bridge's commands: for each, its arguments and its reply, and the thread it runs on
// natively. `commandThreads` lists them in the order of the native command index; the type of
// `CommandTable` and that list must name the same commands, and a test holds the list to the
// shared list the native dispatch table is checked against.
//
// Argument keys are read exactly as written (case matters) and keys a command does not name are
// ignored. An optional argument may be absent or null: both mean none. Raw-byte replies arrive
// as an ArrayBuffer; every other reply is the parsed JSON.

import type { BrevaneDocument } from "../model/document";
import type {
  DictionaryRequest,
  ExportRequest,
  ExportTarget,
  FdxExportResult,
  PdfExportResult,
  FdxImportResult,
  IssueFile,
  LibrarySnapshot,
  NewProject,
  PrinterInfo,
  PrintJobInfo,
  PrintSettings,
  ProjectNameCheck,
  ProjectRef,
  RecoveryEntry,
  StorageKind,
  StorageLocations,
  ThesaurusRequest,
  ThirdPartyLicence,
  UpdateInfo,
} from "./commandRecords";

/** One command's arguments and reply. */
interface Command<Args extends object, Reply> {
  args: Args;
  reply: Reply;
}

type NoArgs = Record<string, never>;

/** Every command of the bridge, by name. */
export interface CommandTable {
  read_document: Command<{ path: string }, BrevaneDocument>;
  save_document: Command<{ path: string; document: BrevaneDocument }, ProjectRef>;
  /** Answers the pages written and the characters drawn as boxes; no options is the default request. */
  export_pdf: Command<
    { path: string; document: BrevaneDocument; options?: ExportRequest | null },
    PdfExportResult
  >;
  /** Answers the PDF file's bytes. */
  preview_pdf: Command<{ document: BrevaneDocument; options?: ExportRequest | null }, ArrayBuffer>;
  export_fdx: Command<{ path: string; document: BrevaneDocument }, FdxExportResult>;
  import_fdx: Command<{ path: string }, FdxImportResult>;
  export_text: Command<
    { path: string; document: BrevaneDocument; format: "fountain" | "txt" },
    null
  >;
  /** Answers the paths written, in writing order. */
  issue_revision: Command<{ folder: string; files: IssueFile[] }, string[]>;
  third_party_licences: Command<NoArgs, ThirdPartyLicence[]>;
  print_prepare: Command<{ document: BrevaneDocument; options: ExportRequest }, PrintJobInfo>;
  /**
   * Answers one page as pixels: width and height as little-endian 32-bit words, then the rows
   * from the top in red, green, blue and alpha bytes.
   */
  print_preview: Command<{ job: number; page: number; width: number }, ArrayBuffer>;
  print_release: Command<{ job: number }, null>;
  list_printers: Command<NoArgs, PrinterInfo[]>;
  print_pages: Command<{ settings: PrintSettings }, null>;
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
  /** Newest first. */
  recovery_list: Command<NoArgs, RecoveryEntry[]>;
  recovery_read: Command<{ key: string }, BrevaneDocument>;
  recovery_store: Command<
    { document: BrevaneDocument; path?: string | null; name?: string | null },
    null
  >;
  recovery_clear: Command<{ screenplayId: string }, null>;
  recovery_delete: Command<{ key: string }, null>;
  /** Answers the file's bytes. */
  read_dictionary: Command<{ package: string; file: string }, ArrayBuffer>;
  /** Answers the installed package names. */
  installed_dictionaries: Command<NoArgs, string[]>;
  install_dictionary: Command<{ request: DictionaryRequest }, null>;
  install_thesaurus: Command<{ request: ThesaurusRequest }, null>;
  uninstall_dictionary: Command<{ package: string }, null>;
  /** Answers the thesaurus file's bytes. */
  read_thesaurus: Command<{ id: string }, ArrayBuffer>;
  /** Answers null when there is no newer release. */
  update_check: Command<NoArgs, UpdateInfo | null>;
  update_download: Command<NoArgs, null>;
  update_install: Command<{ reopen: boolean }, null>;
}

export type CommandName = keyof CommandTable;
export type CommandArgs<Name extends CommandName> = CommandTable[Name]["args"];
export type CommandReply<Name extends CommandName> = CommandTable[Name]["reply"];

/**
 * The arguments after the name: none for a command without arguments, optional for one whose
 * arguments are all optional, else required.
 */
export type CommandArgList<Name extends CommandName> =
  CommandArgs<Name> extends NoArgs
    ? []
    : object extends CommandArgs<Name>
      ? [args?: CommandArgs<Name>]
      : [args: CommandArgs<Name>];

/** Where a command runs natively: "main" holds the window until it answers, "task" does not. */
export type CommandThread = "main" | "task";

/** Every command with its thread, in the order of the native command index. */
export const commandThreads = {
  read_document: "main",
  save_document: "task",
  export_pdf: "task",
  preview_pdf: "task",
  export_fdx: "task",
  import_fdx: "task",
  export_text: "task",
  issue_revision: "task",
  third_party_licences: "task",
  print_prepare: "task",
  print_preview: "task",
  print_release: "task",
  list_printers: "task",
  print_pages: "task",
  library_snapshot: "task",
  storage_locations: "task",
  set_storage_folder: "task",
  record_open: "task",
  check_project_name: "task",
  create_project: "task",
  create_screenplay_in_project: "task",
  rename_screenplay: "task",
  rename_project: "task",
  duplicate_screenplay: "task",
  duplicate_project: "task",
  set_favorite: "task",
  remove_from_library: "task",
  delete_from_disk: "task",
  locate_item: "task",
  add_to_library: "task",
  add_to_project: "task",
  reveal_path: "task",
  open_pdf: "task",
  export_target: "task",
  recovery_list: "task",
  recovery_read: "task",
  recovery_store: "task",
  recovery_clear: "task",
  recovery_delete: "task",
  read_dictionary: "main",
  installed_dictionaries: "main",
  install_dictionary: "task",
  install_thesaurus: "task",
  uninstall_dictionary: "main",
  read_thesaurus: "main",
  update_check: "task",
  update_download: "task",
  update_install: "main",
} as const satisfies Record<CommandName, CommandThread>;

/** Sends one command; the bridge's `invoke` and the fakes that stand in for it in tests. */
export type CommandInvoker = <Name extends CommandName>(
  name: Name,
  ...args: CommandArgList<Name>
) => Promise<CommandReply<Name>>;
