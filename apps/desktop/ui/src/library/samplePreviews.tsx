// The Sample Scripts dialog's page previews: a sample's title page, and the page of its first
// scene drawn with the sample's own element formats, so that stage and multi-camera layouts show.

import { memo, type CSSProperties, type ReactNode } from "react";
import { cueWithExtensions } from "../model/cues";
import type { BrevaneDocument } from "../model/document";
import { cssTypeName, elementFormatCssVars } from "../model/elementFormats";
import { elementTypeLabels } from "../model/elementTypes";
import type { PageSize } from "../model/settings";
import { pageWidthPx, TitlePageSheet } from "./PageThumbnail";
import { sampleFirstPageElements } from "./samples/sampleFacts";

/** Width by height of a page in inches, for the preview box's proportions. */
const pageInches: Readonly<Record<PageSize, [number, number]>> = {
  letter: [8.5, 11],
  a4: [8.27, 11.69],
};

const sizeOf = (document: BrevaneDocument): PageSize =>
  document.project.settings.page_size === "a4" ? "a4" : "letter";

/** A page-shaped box `width` pixels wide holding a full-size page scaled down into it. */
function PreviewBox(props: {
  pageSize: PageSize;
  width: number;
  style?: CSSProperties;
  children: ReactNode;
}) {
  const [wide, high] = pageInches[props.pageSize];
  const zoom = props.width / pageWidthPx[props.pageSize];
  return (
    <div
      className={`sample-preview sample-preview--${props.pageSize}`}
      style={{ width: props.width, height: Math.round((props.width * high) / wide) }}
      aria-hidden="true"
    >
      <div className="sample-preview__page" style={{ transform: `scale(${zoom})`, ...props.style }}>
        {props.children}
      </div>
    </div>
  );
}

/** The page holding the sample's first scene; an empty element shows its type's label. */
export const SamplePagePreview = memo(function SamplePagePreview(props: {
  document: BrevaneDocument;
  width: number;
}) {
  const pageSize = sizeOf(props.document);
  const settings = props.document.project.settings;
  const elements = sampleFirstPageElements(props.document);
  return (
    <PreviewBox
      pageSize={pageSize}
      width={props.width}
      style={elementFormatCssVars(settings) as CSSProperties}
    >
      <div className={`screenplay-page screenplay-page--${pageSize} home-first-page`}>
        {elements.map((element) => (
          <p
            key={element.id}
            className={`screenplay-element screenplay-element--${cssTypeName(element.type)}`}
          >
            {element.text === "" ? (
              <em className="sample-preview__guide">{elementTypeLabels[element.type]}</em>
            ) : element.type === "character" ? (
              cueWithExtensions(element.text, element.character_extensions ?? [])
            ) : (
              element.text
            )}
          </p>
        ))}
      </div>
    </PreviewBox>
  );
});

/** The sample's title page. */
export const SampleTitlePreview = memo(function SampleTitlePreview(props: {
  document: BrevaneDocument;
  width: number;
}) {
  const pageSize = sizeOf(props.document);
  return (
    <PreviewBox pageSize={pageSize} width={props.width}>
      <TitlePageSheet page={props.document.project.title_page} pageSize={pageSize} />
    </PreviewBox>
  );
});
