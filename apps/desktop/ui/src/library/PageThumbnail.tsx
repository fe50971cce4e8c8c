// A page-shaped preview of a screenplay summary: its title page when that has content, else its
// first page, else a placeholder. The page is laid out at full size and scaled to the width.

import { memo } from "react";
import { cueWithExtensions } from "../model/cues";
import { cssTypeName } from "../model/elementFormats";
import type { ScreenplayElement } from "../model/document";
import type { PageSize, TitlePage } from "../model/settings";
import { titlePageHasContent } from "../model/titleLines";
import { HomeIcon } from "./HomeIcon";
import type { ScreenplaySummary } from "./libraryRecords";

/** A page's width in CSS pixels at 96 per inch. */
export const pageWidthPx: Readonly<Record<PageSize, number>> = { letter: 816, a4: 794 };
/** A page's height in CSS pixels at 96 per inch. */
const pageHeightPx: Readonly<Record<PageSize, number>> = { letter: 1056, a4: 1122.24 };

type PreviewKind = "placeholder" | "title-page" | "first-page";

const filled = (text: string | undefined) => (text ?? "").trim() !== "";

/** What a thumbnail of `summary` shows. */
function previewKind(summary: ScreenplaySummary | null): PreviewKind {
  if (!summary) return "placeholder";
  if (titlePageHasContent(summary.titlePage)) return "title-page";
  return summary.empty ? "placeholder" : "first-page";
}

/** A title page drawn as a whole page. */
export function TitlePageSheet({ page, pageSize }: { page: TitlePage; pageSize: PageSize }) {
  const lines = page.as_written;
  return (
    <div className={`screenplay-page screenplay-page--${pageSize} home-title-page`}>
      {lines && lines.length > 0 ? (
        <div className="home-title-page__lines">
          {lines.map((line, index) => (
            <p key={index}>{line.text}</p>
          ))}
        </div>
      ) : (
        <>
          <div className="home-title-page__middle">
            <p className={page.underline_title === false ? "" : "home-title-page__title"}>
              {page.title}
            </p>
            {filled(page.episode) && <p>{page.episode}</p>}
            {filled(page.credit) && <p className="home-title-page__credit">{page.credit}</p>}
            {(page.authors ?? []).map((author, index) => (
              <p key={index}>{author}</p>
            ))}
            {filled(page.source) && <p className="home-title-page__credit">{page.source}</p>}
          </div>
          <div className="home-title-page__corner">
            <p>{page.contact}</p>
            <p>{page.date}</p>
          </div>
        </>
      )}
    </div>
  );
}

/** The elements of page one drawn with each type's default look. */
function FirstPagePreview(props: { elements: readonly ScreenplayElement[]; pageSize: PageSize }) {
  return (
    <div className={`screenplay-page screenplay-page--${props.pageSize} home-first-page`}>
      {props.elements.map((element) => (
        <p
          key={element.id}
          className={`screenplay-element screenplay-element--${cssTypeName(element.type)}`}
        >
          {element.type === "character"
            ? cueWithExtensions(element.text, element.character_extensions ?? [])
            : element.text}
        </p>
      ))}
    </div>
  );
}

/** Props of `PageThumbnail`. */
interface PageThumbnailProps {
  summary: ScreenplaySummary | null;
  /** Width in pixels: 168 on cards, 132 in the Continue Writing panel. */
  width: number;
}

/** A page-shaped preview of a summary. */
export const PageThumbnail = memo(function PageThumbnail({ summary, width }: PageThumbnailProps) {
  const kind = previewKind(summary);
  const pageSize: PageSize = summary?.pageSize === "a4" ? "a4" : "letter";
  const zoom = width / pageWidthPx[pageSize];
  const height = Math.round(pageHeightPx[pageSize] * zoom);
  return (
    <div
      className={`home-thumb home-thumb--${pageSize} home-thumb--${kind}`}
      style={{ width, height }}
      aria-hidden="true"
    >
      {kind === "placeholder" ? (
        <div className="home-thumb__placeholder">
          <HomeIcon name="screenplay" size={Math.round(width * 0.34)} />
          <span>{summary ? "Blank page" : "No preview"}</span>
        </div>
      ) : (
        <div className="home-thumb__page" style={{ transform: `scale(${zoom})` }}>
          {kind === "title-page" ? (
            <TitlePageSheet page={summary!.titlePage} pageSize={pageSize} />
          ) : (
            <FirstPagePreview elements={summary!.firstPage} pageSize={pageSize} />
          )}
        </div>
      )}
    </div>
  );
});
