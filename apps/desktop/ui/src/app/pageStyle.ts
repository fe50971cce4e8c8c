// The classes and style properties that make every on-screen page look like the printed page:
// the page size, where scene numbers sit, the margins, the element formats and the revision
// colours, all from the document's settings.

import type { CSSProperties } from "react";
import { elementFormatCssVars } from "../model/elementFormats";
import {
  linesPerPage,
  marginsOf,
  pageHeightInches,
  sceneNumberDisplayOf,
} from "../model/pageBands";
import { isRevisionPassShown, revisionSetsOf } from "../model/revisions";
import type { DocumentSettings } from "../model/settings";

/** "screenplay-page", the page size class and the scene number side classes, joined by blanks. */
export function pageClasses(settings: DocumentSettings): string {
  const display = sceneNumberDisplayOf(settings);
  return [
    "screenplay-page",
    `screenplay-page--${settings.page_size === "a4" ? "a4" : "letter"}`,
    display.left && "scene-numbers-left",
    display.right && "scene-numbers-right",
  ]
    .filter(Boolean)
    .join(" ");
}

/**
 * The page's custom properties. The bottom padding is what is left of the page under the top
 * margin once the page's lines (12 pt each) are laid, so the sheet ends where the printed one
 * does.
 */
export function pageStyle(settings: DocumentSettings): Record<string, string> {
  const pageSize = settings.page_size === "a4" ? "a4" : "letter";
  const margins = marginsOf(settings);
  const display = sceneNumberDisplayOf(settings);
  const bottom =
    (pageHeightInches(pageSize) - margins.top) * 72 - linesPerPage(pageSize, margins) * 12;
  const style: Record<string, string> = {
    "--scene-left": `${display.left_position}in`,
    "--scene-right": `${display.right_position}in`,
    "--page-top": `${margins.top}in`,
    "--page-bottom": `${roundTo4(bottom)}pt`,
    "--header-margin": `${margins.header}in`,
    "--footer-margin": `${margins.footer}in`,
    ...elementFormatCssVars({ page_size: pageSize, element_formats: settings.element_formats }),
  };
  const revisions = settings.revisions ?? null;
  for (const pass of revisionSetsOf(revisions)) {
    style[`--bv-revision-mark-${pass.id}`] = pass.color;
    if (revisions?.text_color !== false && isRevisionPassShown(revisions, pass.id)) {
      style[`--bv-revision-${pass.id}`] = pass.color;
    }
  }
  return style;
}

/** `pageStyle` with the CSS zoom of the page added when it is not 1, for a React style prop. */
export function zoomedPageStyle(style: Record<string, string>, zoom: number): CSSProperties {
  return (zoom === 1 ? style : { ...style, zoom }) as CSSProperties;
}

function roundTo4(value: number): number {
  return Math.round(value * 1e4) / 1e4;
}
