// The bridge's commands: for each, its arguments and its reply, and the thread it runs on
// natively. `commandThreads` lists them in the order of the native dispatch table; the type of
// `CommandTable` and that list must name the same commands, and a test holds the list to the
// shared list the native dispatch table is checked against.
//
// Argument keys are read exactly as written (case matters) and keys a command does not name are
// ignored. An optional argument may be absent or null: both mean none. Raw-byte replies arrive
// as an ArrayBuffer; every other reply is the parsed JSON.

import type { Command, ArgListOf, InvokerOf, NoArgs } from "../model/commandInvoker";
import type { BrevaneDocument } from "../model/document";
import type { LibraryCommands } from "../library/libraryService";
import type { DictionaryCommands } from "../services/dictionaryCommands";
import type { PrintCommands } from "../setup/print/printService";
import type {
  ExportRequest,
  FdxExportResult,
  FdxImportResult,
  IssueFile,
  ProjectRef,
  RecoveryEntry,
  RecoveryView,
  ThirdPartyLicence,
  UpdateInfo,
} from "./commandRecords";

/**
 * Every command of the bridge, by name. The commands of the print dialog, the library and the
 * dictionaries are declared beside their services below the frame and taken in here.
 */
export interface CommandTable
  extends PrintCommands<ExportRequest>, LibraryCommands, DictionaryCommands {
  read_document: Command<{ path: string }, BrevaneDocument>;
  save_document: Command<{ path: string; document: BrevaneDocument }, ProjectRef>;
  /** Answers the number of pages written; no options is the default request. */
  export_pdf: Command<
    { path: string; document: BrevaneDocument; options?: ExportRequest | null },
    number
  >;
  /** Answers the PDF file's bytes. */
  preview_pdf: Command<{ document: BrevaneDocument; options?: ExportRequest | null }, ArrayBuffer>;
  /** Answers the characters that PDF draws as boxes (no installed font has them), each once. */
  pdf_replaced_characters: Command<
    { document: BrevaneDocument; options?: ExportRequest | null },
    string
  >;
  export_fdx: Command<{ path: string; document: BrevaneDocument }, FdxExportResult>;
  import_fdx: Command<{ path: string }, FdxImportResult>;
  export_text: Command<
    { path: string; document: BrevaneDocument; format: "fountain" | "txt" },
    null
  >;
  /** Answers the paths written, in writing order. */
  issue_revision: Command<{ folder: string; files: IssueFile[] }, string[]>;
  third_party_licences: Command<NoArgs, ThirdPartyLicence[]>;
  /** Newest first. */
  recovery_list: Command<NoArgs, RecoveryEntry[]>;
  recovery_read: Command<{ key: string }, BrevaneDocument>;
  recovery_store: Command<
    {
      document: BrevaneDocument;
      path?: string | null;
      name?: string | null;
      view?: RecoveryView | null;
    },
    null
  >;
  recovery_clear: Command<{ screenplayId: string }, null>;
  recovery_delete: Command<{ key: string }, null>;
  /** Answers null when there is no newer release. */
  update_check: Command<NoArgs, UpdateInfo | null>;
  update_download: Command<NoArgs, null>;
  update_install: Command<{ reopen: boolean }, null>;
}

export type CommandName = keyof CommandTable;
export type CommandArgs<Name extends CommandName> = CommandTable[Name]["args"];
export type CommandReply<Name extends CommandName> = CommandTable[Name]["reply"];

/** The arguments after the name (see `ArgListOf`). */
export type CommandArgList<Name extends CommandName> = ArgListOf<CommandTable, Name>;

/** Where a command runs natively: "main" holds the window until it answers, "task" does not. */
export type CommandThread = "main" | "task";

/** Every command with its thread, in the order of the native dispatch table. */
export const commandThreads = {
  read_document: "main",
  save_document: "task",
  export_pdf: "task",
  preview_pdf: "task",
  pdf_replaced_characters: "task",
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
export type CommandInvoker = InvokerOf<CommandTable>;
