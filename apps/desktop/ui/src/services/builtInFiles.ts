/**
 * The dictionary and thesaurus files compiled into the program, by id, as paths below the page.
 * The build writes them under these names (see vite.builtInData.ts), so both read this table.
 */

/** The affix file and word list of each built-in dictionary. */
export const builtInDictionaryPaths: Readonly<Record<string, { aff: string; dic: string }>> = {
  "dictionary-en": { aff: "assets/dictionary-en.aff", dic: "assets/dictionary-en.dic" },
  "dictionary-en-gb": { aff: "assets/dictionary-en-gb.aff", dic: "assets/dictionary-en-gb.dic" },
};

/** The English thesaurus, gzip-compressed. */
export const builtInThesaurusPath = "assets/thesaurus-en.dat.gz";

/** The licence notices of the data above and of the spelling engine. */
export const dataNoticesPath = "assets/third-party-notices.txt";
