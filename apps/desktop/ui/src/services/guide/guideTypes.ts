// The shape of the User Guide's content: chapters of articles, each a list of blocks whose texts
// carry a little inline markup (**bold**, `keys`, [words](#article-id)).

/** One block of an article. */
export type GuideBlock =
  | { kind: "p" | "h" | "tip"; text: string }
  | { kind: "steps" | "list"; items: string[] }
  /** Places such as "File → Save → Save As", shown under "Where to find it". */
  | { kind: "where"; places: string[] }
  /** Pairs of an action and its keys. */
  | { kind: "keys"; rows: [string, string][] };

export interface GuideArticle {
  /** Unique across the guide; links and the stored last article use it. */
  id: string;
  title: string;
  /** One sentence shown under the title. */
  summary: string;
  keywords?: string[];
  blocks: GuideBlock[];
}

export interface GuideChapter {
  id: string;
  title: string;
  articles: GuideArticle[];
}

/** The ribbon's tab names; a place starting with one is shown as "{name} tab". */
export const ribbonTabNames: readonly string[] = [
  "File",
  "Home",
  "Edit",
  "View",
  "Format",
  "Insert",
  "Document",
  "Tools",
  "Production",
  "Help",
];
