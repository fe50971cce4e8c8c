// The dictionary and thesaurus commands of the bridge. The services folder sits below the shell,
// so it declares them here and the frame's command table takes them in. The install requests
// keep the snake_case keys of the package lists they come from.

import type { Command, InvokerOf, NoArgs } from "../model/commandInvoker";

export interface DictionaryRequest {
  package: string;
  version: string;
  aff_sha256: string;
  dic_sha256: string;
  notice_file: string;
  notice_sha256: string;
}

export interface ThesaurusRequest {
  id: string;
  data_path: string;
  data_sha256: string;
  notice_path: string;
  notice_sha256: string;
}

/** The dictionary and thesaurus commands, by name. */
export interface DictionaryCommands {
  /** Answers the file's bytes. */
  read_dictionary: Command<{ package: string; file: string }, ArrayBuffer>;
  /** Answers the installed package names. */
  installed_dictionaries: Command<NoArgs, string[]>;
  install_dictionary: Command<{ request: DictionaryRequest }, null>;
  install_thesaurus: Command<{ request: ThesaurusRequest }, null>;
  uninstall_dictionary: Command<{ package: string }, null>;
  /** Answers the thesaurus file's bytes. */
  read_thesaurus: Command<{ id: string }, ArrayBuffer>;
}

/** Sends one of the dictionary commands. */
export type DictionaryInvoke = InvokerOf<DictionaryCommands>;
