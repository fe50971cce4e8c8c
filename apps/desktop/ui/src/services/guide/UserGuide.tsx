import { useEffect, useMemo, useRef, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { guideChapters } from "./guideChapters";
import { searchGuide } from "./guideSearch";
import { GuideBlockView } from "./GuideText";
import type { GuideArticle, GuideChapter } from "./guideTypes";
import "./userGuide.css";

/** Where the id of the article read last is kept between openings. */
export interface LastArticleStore {
  read(): string | null;
  write(id: string): void;
}

interface UserGuideProps {
  onClose: () => void;
  /** The article to open; else the one read last; else the first. */
  article?: string;
  chapters?: readonly GuideChapter[];
  lastArticle?: LastArticleStore;
}

interface Placed {
  chapter: GuideChapter;
  article: GuideArticle;
}

/** The User Guide: contents or search results beside one article at a time. */
export function UserGuide({
  onClose,
  article,
  chapters = guideChapters,
  lastArticle,
}: UserGuideProps) {
  const order = useMemo<Placed[]>(
    () => chapters.flatMap((chapter) => chapter.articles.map((a) => ({ chapter, article: a }))),
    [chapters],
  );
  const indexOf = (id: string | null | undefined) =>
    id ? order.findIndex((placed) => placed.article.id === id) : -1;
  const [shown, setShown] = useState(() => {
    const asked = indexOf(article);
    if (asked >= 0) return asked;
    return Math.max(0, indexOf(lastArticle?.read()));
  });
  const [query, setQuery] = useState("");
  const pane = useRef<HTMLElement>(null);
  const results = useMemo(() => searchGuide(chapters, query), [chapters, query]);

  const current = order[shown];
  useEffect(() => {
    if (!current) return;
    lastArticle?.write(current.article.id);
    pane.current?.scrollTo?.({ top: 0 });
  }, [current, lastArticle]);

  const open = (id: string) => {
    const index = indexOf(id);
    if (index >= 0) setShown(index);
  };
  if (!current) return null;
  const previous = order[shown - 1];
  const next = order[shown + 1];
  const isCurrent = (id: string) => (id === current.article.id ? "page" : undefined);

  return (
    <Dialog title="User Guide" className="user-guide" onClose={onClose}>
      <div className="user-guide__layout">
        <nav className="user-guide__nav" aria-label="User Guide contents">
          <label className="user-guide__search">
            <span className="visually-hidden">Search the User Guide</span>
            <input
              type="search"
              placeholder="Search the guide"
              autoFocus
              autoComplete="off"
              spellCheck={false}
              value={query}
              onChange={(event) => setQuery(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === "Enter" && results[0]) open(results[0].article.id);
                if (event.key === "Escape" && query !== "") {
                  event.preventDefault();
                  event.stopPropagation();
                  setQuery("");
                }
              }}
            />
          </label>
          {query.trim() !== "" ? (
            results.length === 0 ? (
              <p className="user-guide__nothing">Nothing in the guide matches “{query.trim()}”.</p>
            ) : (
              <div className="user-guide__results" role="list" aria-label="Search results">
                {results.map((result) => (
                  <button
                    key={result.article.id}
                    type="button"
                    role="listitem"
                    className="user-guide__result"
                    aria-current={isCurrent(result.article.id)}
                    onClick={() => open(result.article.id)}
                  >
                    <span className="user-guide__result-title">{result.article.title}</span>
                    <span className="user-guide__result-chapter">{result.chapter.title}</span>
                    {result.snippet && (
                      <span className="user-guide__result-snippet">{result.snippet}</span>
                    )}
                  </button>
                ))}
              </div>
            )
          ) : (
            chapters.map((chapter) => (
              <section key={chapter.id} className="user-guide__chapter">
                <h3 id={`guide-chapter-${chapter.id}`}>{chapter.title}</h3>
                {chapter.articles.map((entry) => (
                  <button
                    key={entry.id}
                    type="button"
                    className="user-guide__entry"
                    aria-current={isCurrent(entry.id)}
                    onClick={() => open(entry.id)}
                  >
                    {entry.title}
                  </button>
                ))}
              </section>
            ))
          )}
        </nav>
        <article ref={pane} className="user-guide__article" aria-labelledby="guide-article-title">
          <p className="user-guide__chapter-name">{current.chapter.title}</p>
          <h3 id="guide-article-title" className="user-guide__title">
            {current.article.title}
          </h3>
          <p className="user-guide__summary">{current.article.summary}</p>
          {current.article.blocks.map((block, i) => (
            <GuideBlockView key={i} block={block} onLink={open} />
          ))}
          <footer className="user-guide__footer">
            {previous ? (
              <button
                type="button"
                className="user-guide__turn"
                onClick={() => setShown(shown - 1)}
              >
                ← {previous.article.title}
              </button>
            ) : (
              <span />
            )}
            {next && (
              <button
                type="button"
                className="user-guide__turn"
                onClick={() => setShown(shown + 1)}
              >
                {next.article.title} →
              </button>
            )}
          </footer>
        </article>
      </div>
    </Dialog>
  );
}
