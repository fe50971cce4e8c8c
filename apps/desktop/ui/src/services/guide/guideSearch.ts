// Searching the User Guide: folding texts, the plain texts of an article, scoring the articles
// for a query's words and the snippet shown with each result; and splitting a "where" place.

import { ribbonTabNames, type GuideArticle, type GuideChapter } from "./guideTypes";

/** `text` lower-cased, decomposed and without the combining marks U+0300 to U+036F. */
export function foldGuideText(text: string): string {
  return text
    .toLocaleLowerCase()
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "");
}

// [words](#id), **words**, `words`: each shown as its words.
const markup = /\[([^\]]*)\]\(#[\w-]+\)|\*\*(.+?)\*\*|`([^`]+)`/g;

/** `text` with its markup removed: bold and key words kept, a link reduced to its words. */
function stripGuideMarkup(text: string): string {
  return text.replace(markup, (_all, link?: string, bold?: string, key?: string) =>
    link !== undefined ? link : bold !== undefined ? bold : (key ?? ""),
  );
}

/** The article's texts in block order, markup removed. */
export function guidePlainTexts(article: GuideArticle): string[] {
  const texts: string[] = [];
  for (const block of article.blocks) {
    switch (block.kind) {
      case "p":
      case "h":
      case "tip":
        texts.push(block.text);
        break;
      case "steps":
      case "list":
        texts.push(...block.items);
        break;
      case "where":
        texts.push(...block.places);
        break;
      case "keys":
        texts.push(...block.rows.map(([action, keys]) => `${action} ${keys}`));
        break;
    }
  }
  return texts.map(stripGuideMarkup);
}

/** The folded words of `query`: runs of letters, digits and straight apostrophes. */
function guideQueryWords(query: string): string[] {
  return foldGuideText(query)
    .split(/[^\p{L}\p{N}']+/u)
    .filter((word) => word !== "");
}

const wordChar = /[\p{L}\p{N}]/u;

/** True when `word` occurs in `field` at the start of the field or after a non-alphanumeric. */
function startsAWord(field: string, word: string): boolean {
  for (let at = field.indexOf(word); at >= 0; at = field.indexOf(word, at + 1)) {
    if (at === 0 || !wordChar.test(field[at - 1]!)) return true;
  }
  return false;
}

interface GuideResult {
  chapter: GuideChapter;
  article: GuideArticle;
  score: number;
  snippet: string;
}

const snippetLength = 140;

function snippetOf(texts: readonly string[], word: string): string {
  for (const text of texts) {
    const folded = foldGuideText(text);
    const at = folded.indexOf(word);
    if (at < 0) continue;
    if (text.length <= snippetLength) return text;
    const start = Math.max(0, at - 40);
    const end = start + snippetLength;
    const cut = text.slice(start, end).trim();
    return `${start > 0 ? "…" : ""}${cut}${end < text.length ? "…" : ""}`;
  }
  return "";
}

interface IndexedArticle {
  chapter: GuideChapter;
  article: GuideArticle;
  texts: string[];
  fields: [string, string, string];
}

// The folded fields of each article, once per set of chapters.
const indexes = new WeakMap<readonly GuideChapter[], IndexedArticle[]>();

function indexOf(chapters: readonly GuideChapter[]): IndexedArticle[] {
  let index = indexes.get(chapters);
  if (!index) {
    index = chapters.flatMap((chapter) =>
      chapter.articles.map((article) => {
        const texts = guidePlainTexts(article);
        const about = [article.summary, ...(article.keywords ?? []), chapter.title].join(" ");
        return {
          chapter,
          article,
          texts,
          fields: [
            foldGuideText(article.title),
            foldGuideText(about),
            foldGuideText(texts.join(" ")),
          ] as [string, string, string],
        };
      }),
    );
    indexes.set(chapters, index);
  }
  return index;
}

/** The articles having every word of `query` at a word's start, best first. */
export function searchGuide(chapters: readonly GuideChapter[], query: string): GuideResult[] {
  const words = guideQueryWords(query);
  if (words.length === 0) return [];
  const results: GuideResult[] = [];
  for (const { chapter, article, texts, fields } of indexOf(chapters)) {
    let score = 0;
    let all = true;
    for (const word of words) {
      const [title, about, body] = fields.map((field) => startsAWord(field, word));
      if (!title && !about && !body) {
        all = false;
        break;
      }
      score += (title ? 10 : 0) + (about ? 4 : 0) + (body ? 1 : 0);
    }
    if (all) results.push({ chapter, article, score, snippet: snippetOf(texts, words[0]!) });
  }
  // Array sort is stable: equal scores keep guide order.
  return results.sort((a, b) => b.score - a.score);
}

/** A place split into the command's name and its path, a leading tab named "{tab} tab". */
export function wherePlace(place: string): { name: string; path: string[] } {
  const parts = place.split(" → ");
  const tab = (part: string) => (ribbonTabNames.includes(part) ? `${part} tab` : part);
  if (parts.length === 1) return { name: tab(parts[0]!), path: [] };
  const path = parts.slice(0, -1);
  path[0] = tab(path[0]!);
  return { name: parts[parts.length - 1]!, path };
}
