/**
 * A MyThes thesaurus held as text with an index of its headwords. Only the headword lines are
 * parsed when the index is built; an entry's meaning lines are split when it is looked up, so a
 * large thesaurus is ready soon after it is decoded.
 */

/** One synonym, with the note the entry gives it ("generic term", "antonym"). */
export interface Synonym {
  text: string;
  note?: string;
}

/** One meaning line of an entry. */
export interface Meaning {
  partOfSpeech: string;
  synonyms: Synonym[];
}

/** The answer to a look-up: the headword found, as the file writes it, and its meanings. */
export interface ThesaurusResult {
  word: string;
  meanings: Meaning[];
}

export interface ParsedThesaurus {
  /** The entries for `word`, or those of its first base form that has any; null otherwise. */
  lookup(word: string): ThesaurusResult | null;
}

interface ThesaurusOptions {
  /** Candidate base forms of a lower-cased word, tried when the word itself has no entry. */
  baseForms?: (word: string) => string[];
}

interface Entry {
  headword: string;
  /** Offset in the text of the first meaning line. */
  start: number;
  count: number;
}

/** The index key of a headword or query: straight apostrophes, trimmed, lower case. */
function thesaurusKey(word: string): string {
  return word
    .replace(/\u2019/g, "'")
    .trim()
    .toLocaleLowerCase();
}

/** "(noun)" → "noun"; a lone "-" is no part of speech. */
function parsePartOfSpeech(field: string): string {
  let text = field.trim();
  if (text.startsWith("(") && text.endsWith(")")) text = text.slice(1, -1).trim();
  return text === "-" ? "" : text;
}

/** "city (generic term)" → text "city", note "generic term"; an empty field is none. */
function parseSynonym(field: string): Synonym | null {
  const text = field.trim();
  if (text === "") return null;
  const noted = /^(.*?\S)\s*\(([^()]*)\)$/s.exec(text);
  if (noted) return { text: noted[1]!, note: noted[2]!.trim() };
  return { text };
}

/**
 * Indexes `text` (line 1 names the encoding and is skipped). A line that is not a headword line
 * is skipped on its own. A headword whose count runs past the end of the file means the file is
 * damaged, and the parse fails rather than guess where its entries were meant to end.
 */
export function parseThesaurus(text: string, options: ThesaurusOptions = {}): ParsedThesaurus {
  const index = new Map<string, Entry[]>();
  let position = nextLine(text, 0);
  while (position < text.length) {
    const end = lineEnd(text, position);
    const line = stripCr(text.slice(position, end));
    position = end + 1;
    const bar = line.lastIndexOf("|");
    if (bar <= 0) continue;
    const count = /^\s*(\d+)/.exec(line.slice(bar + 1));
    if (!count) continue;
    const headword = line.slice(0, bar);
    const entry: Entry = { headword, start: position, count: Number(count[1]) };
    for (let skipped = 0; skipped < entry.count; skipped++) {
      if (position >= text.length) {
        throw new Error(`the thesaurus is damaged: "${headword}" has fewer meanings than it says`);
      }
      position = nextLine(text, position);
    }
    const key = thesaurusKey(headword);
    const entries = index.get(key);
    if (entries) entries.push(entry);
    else index.set(key, [entry]);
  }

  const exact = (word: string, query: string): ThesaurusResult | null => {
    const entries = index.get(thesaurusKey(query));
    if (!entries) return null;
    const ordered = [
      ...entries.filter((entry) => entry.headword === word),
      ...entries.filter((entry) => entry.headword !== word),
    ];
    const meanings = ordered.flatMap((entry) => readMeanings(text, entry));
    return meanings.length === 0 ? null : { word: ordered[0]!.headword, meanings };
  };

  return {
    lookup(query: string): ThesaurusResult | null {
      const word = query.replace(/\u2019/g, "'").trim();
      if (word === "") return null;
      const found = exact(word, word);
      if (found || !options.baseForms) return found;
      for (const base of options.baseForms(thesaurusKey(word))) {
        const result = exact(base, base);
        if (result) return result;
      }
      return null;
    },
  };
}

function readMeanings(text: string, entry: Entry): Meaning[] {
  const meanings: Meaning[] = [];
  let position = entry.start;
  for (let n = 0; n < entry.count && position < text.length; n++) {
    const end = lineEnd(text, position);
    const [first = "", ...fields] = stripCr(text.slice(position, end)).split("|");
    position = end + 1;
    const synonyms = fields.map(parseSynonym).filter((synonym) => synonym !== null);
    if (synonyms.length > 0) meanings.push({ partOfSpeech: parsePartOfSpeech(first), synonyms });
  }
  return meanings;
}

function lineEnd(text: string, from: number): number {
  const end = text.indexOf("\n", from);
  return end < 0 ? text.length : end;
}

function nextLine(text: string, from: number): number {
  return lineEnd(text, from) + 1;
}

function stripCr(line: string): string {
  return line.endsWith("\r") ? line.slice(0, -1) : line;
}
