/**
 * What can be spell-checked and looked up, beyond the catalogue of languages: the built-in
 * dictionaries and thesaurus, and the rows of every dictionary and thesaurus that can be
 * installed, read from apps/desktop/catalogue/dictionaries.json (the table the native store
 * checks install requests against). Sizes are the downloads' archive sizes.
 */

import catalogue from "../../../catalogue/dictionaries.json";
import { languageCatalogue, type LanguageRow } from "../model/scriptLanguages";
import { builtInDictionaryPaths } from "./builtInFiles";
import { builtInThesaurusId } from "./thesaurusBackend";

export { errorText } from "./workerMessages";

/** An installable spelling dictionary. */
interface DictionaryRow {
  version: string;
  /** The download's size in bytes. */
  bytes: number;
  sha256: { aff: string; dic: string };
  notice: { file: string; sha256: string };
}

/** An installable thesaurus. */
interface ThesaurusRow {
  data: { path: string; sha256: string };
  notice: { path: string; sha256: string };
  /** The download's size in bytes. */
  bytes: number;
}

export const installableDictionaries: ReadonlyMap<string, DictionaryRow> = new Map(
  catalogue.dictionaries.map((row) => [
    row.id,
    {
      version: row.version,
      bytes: row.archive_bytes,
      sha256: { aff: row.aff_sha256, dic: row.dic_sha256 },
      notice: { file: row.notice_file, sha256: row.notice_sha256 },
    },
  ]),
);

export const installableThesauri: ReadonlyMap<string, ThesaurusRow> = new Map(
  catalogue.thesauri.map((row) => [
    row.id,
    {
      data: { path: row.data_path, sha256: row.data_sha256 },
      notice: { path: row.notice_path, sha256: row.notice_sha256 },
      bytes: row.archive_bytes,
    },
  ]),
);

export function hasBuiltInDictionary(language: LanguageRow): boolean {
  return Object.hasOwn(builtInDictionaryPaths, language.dictionary);
}

/** The language's thesaurus when it is built in or can be installed, else null. */
export function thesaurusIdOf(language: LanguageRow): string | null {
  const id = language.thesaurus;
  if (id === undefined) return null;
  return id === builtInThesaurusId || installableThesauri.has(id) ? id : null;
}

export function usesBuiltInThesaurus(language: LanguageRow): boolean {
  return thesaurusIdOf(language) === builtInThesaurusId;
}

/** "0.6 MB", "9.4 MB", "19 MB": one decimal below 10 MB, none from 10 MB up. */
export function formatDownloadSize(bytes: number): string {
  const megabytes = bytes / 1_000_000;
  return `${megabytes < 10 ? megabytes.toFixed(1) : Math.round(megabytes).toString()} MB`;
}

export function dictionaryDownloadSize(language: LanguageRow): string | null {
  const row = installableDictionaries.get(language.dictionary);
  return row ? formatDownloadSize(row.bytes) : null;
}

export function thesaurusDownloadSize(language: LanguageRow): string | null {
  const id = thesaurusIdOf(language);
  const row = id === null ? undefined : installableThesauri.get(id);
  return row ? formatDownloadSize(row.bytes) : null;
}

/** The whole download for the language: its dictionary, and its thesaurus unless present. */
export function languageDownloadSize(language: LanguageRow, thesaurusPresent: boolean): string {
  let bytes = hasBuiltInDictionary(language)
    ? 0
    : (installableDictionaries.get(language.dictionary)?.bytes ?? 0);
  const id = thesaurusIdOf(language);
  if (id !== null && !thesaurusPresent) bytes += installableThesauri.get(id)?.bytes ?? 0;
  return formatDownloadSize(bytes);
}

/** The thesaurus's name: its language, or the shared part of its languages' names. */
export function thesaurusLabel(thesaurusId: string): string {
  const users = languageCatalogue.filter((language) => language.thesaurus === thesaurusId);
  if (users.length === 0) return thesaurusId;
  if (users.length === 1) return users[0]!.label;
  return users[0]!.label.replace(/\s*\([^()]*\)$/, "");
}
