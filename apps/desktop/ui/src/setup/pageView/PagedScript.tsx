/**
 * Page Overview: every page of the script side by side as a read-only sheet, drawn from the same
 * pagination as print. A double-click on a line opens the editor at that place.
 */

import { useMemo, useRef, type CSSProperties, type Ref, useImperativeHandle } from "react";
import { pictureColumn } from "../../editor/pictures/pictureWidget";
import { imageDataUrl } from "../../editor/pictures/importPicture";
import { dualDialogueRowStyles } from "../../editor/pageView/pageBreaks";
import type { ElementFormats } from "../../model/elementFormats";
import type { EmbeddedImage, ScreenplayElement } from "../../model/document";
import { isElementType } from "../../model/elementTypes";
import type { BandTexts } from "../../model/pageBands";
import { fillSceneNumbers } from "../../model/sceneNumbers";
import { showsPicture, wantedPictureRows, type PaginationResult } from "../../pagination";
import { SheetPageBand } from "../elementsSettings/SheetPageBand";
import { elementDisplayText, pageSlices, type PagePiece } from "./pageSlices";
import { parseInlineStyle, renderStyledText } from "./styledText";
import "../../styles/pageViews.css";
import { pressLabel } from "../../kit/keyboardShortcuts";

/** Props of `PagedScript`. */
interface PagedScriptProps {
  elements: readonly ScreenplayElement[];
  images: readonly EmbeddedImage[];
  pagination: PaginationResult;
  pageSize: string;
  elementFormats?: ElementFormats;
  autoSceneNumbers?: boolean;
  pageClassName: string;
  pageStyle: Record<string, string>;
  bands?: (pageNumber: number, label: string, pageCount: number) => BandTexts;
  zoom: number;
  /** Index of the page holding the caret. */
  currentPage: number;
  /** Opens the editor at an element index and an offset of its display text. */
  onOpen: (index: number, offset: number) => void;
  onSelectPage?: (index: number) => void;
  /** With it, a toolbar with "Back to Script" shows above the sheets. */
  onBack?: () => void;
  /** Receives the scrolling section. */
  ref?: Ref<HTMLElement>;
}

/** The picture block of an overview sheet. */
function PaneImage(props: {
  element: ScreenplayElement;
  rows: number;
  images: ReadonlyMap<string, EmbeddedImage>;
  pageSize: string;
  elementFormats?: ElementFormats;
}) {
  const image = props.element.image!;
  const { column, alignment } = pictureColumn(
    props.element.type,
    props.pageSize,
    props.elementFormats,
  );
  const scale = Math.min(1, props.rows / wantedPictureRows(image.height), column / image.width);
  const width = image.width * scale;
  const left =
    alignment === "center" ? (column - width) / 2 : alignment === "right" ? column - width : 0;
  const stored = props.images.get(image.id);
  const url = stored ? imageDataUrl(stored) : null;
  const block: CSSProperties = { height: `${props.rows * 12}pt`, marginLeft: `${left}in` };
  if (!url) {
    return (
      <span className="bv-image bv-image--missing" style={block}>
        Picture missing
      </span>
    );
  }
  return (
    <span className="bv-image" style={block}>
      <img
        src={url}
        alt=""
        draggable={false}
        style={{ width: `${width}in`, height: `${image.height * scale}in` }}
      />
    </span>
  );
}

/** The sheets of Page Overview. */
export function PagedScript(props: PagedScriptProps) {
  const { elements, pagination } = props;
  const section = useRef<HTMLElement>(null);
  useImperativeHandle(props.ref, () => section.current as HTMLElement, []);
  const pages = useMemo(() => pageSlices(elements, pagination), [elements, pagination]);
  const sceneNumbers = useMemo(() => {
    const headings = elements.flatMap((element, index) =>
      element.type === "scene_heading" ? [index] : [],
    );
    const filled = fillSceneNumbers(
      headings.map((index) => elements[index]!.scene_number || null),
      props.autoSceneNumbers === true,
    );
    return new Map(headings.map((index, k) => [index, filled[k] ?? null]));
  }, [elements, props.autoSceneNumbers]);
  const dual = useMemo(() => {
    const sides = new Map<number, { side: "left" | "right"; style: Record<string, string> }>();
    for (const group of pagination.dualDialogues) {
      for (let index = group.left; index < group.end; index += 1) {
        const side = index < group.right ? "left" : "right";
        const type = elements[index]!.type;
        const style = dualDialogueRowStyles(
          isElementType(type) ? type : "action",
          side,
          {
            lastLeft: index === group.right - 1,
            firstRight: index === group.right,
            last: index === group.end - 1,
          },
          group.leftRows,
          group.rightRows,
        );
        sides.set(index, { side, style: parseInlineStyle(style) });
      }
    }
    return sides;
  }, [elements, pagination]);
  const images = useMemo(
    () => new Map(props.images.map((image) => [image.id, image])),
    [props.images],
  );

  const piece = (page: number, item: PagePiece, k: number, count: number, pageStart: boolean) => {
    const element = elements[item.index]!;
    const type = isElementType(element.type) ? element.type : "action";
    const startsElement = item.from === 0;
    const classes = ["screenplay-element", `screenplay-element--${type.replace(/_/g, "-")}`];
    if (pageStart && k === 0) classes.push("bv-page-start");
    if (k === count - 1) classes.push("bv-page-end");
    const side = dual.get(item.index);
    if (side) classes.push("bv-dual", `bv-dual--${side.side}`);
    const rows = pagination.imageRows[item.index];
    const picture = element.image && showsPicture(type) && rows !== undefined;
    if (picture) classes.push("bv-has-image");
    const style: Record<string, string> = { ...side?.style };
    const top = pagination.topSpace[item.index];
    if (startsElement && k === 0 && top !== undefined) style.marginTop = `${top}em`;
    const scene = type === "scene_heading" && startsElement ? sceneNumbers.get(item.index) : null;
    const ends = item.to === elementDisplayText(element).length;
    return (
      <div
        key={`${page}-${k}`}
        className={classes.join(" ")}
        style={style as CSSProperties}
        data-scene-number={scene ?? undefined}
        onDoubleClick={() => props.onOpen(item.index, item.from)}
      >
        {picture && startsElement && (
          <PaneImage
            element={element}
            rows={rows}
            images={images}
            pageSize={props.pageSize}
            elementFormats={props.elementFormats}
          />
        )}
        {renderStyledText(elementDisplayText(element), element.styles, item.from, item.to)}
        {ends && pagination.returningSpeakers[item.index] && (
          <span className="bv-auto-contd"> (CONT&apos;D)</span>
        )}
      </div>
    );
  };

  const count = pages.length;
  const scaled: CSSProperties | undefined = props.zoom === 1 ? undefined : { zoom: props.zoom };
  return (
    <>
      {props.onBack && (
        <div className="page-view__toolbar" role="toolbar" aria-label="Page Overview">
          <strong>Page Overview</strong>
          <span>
            {count} {count === 1 ? "page" : "pages"} · double-click a line to edit it in the script
            · {pressLabel({ key: "Wheel", mod: true })} to zoom
          </span>
          <span className="page-view__spacer" />
          <button type="button" className="dialog-button" onClick={props.onBack}>
            Back to Script
          </button>
        </div>
      )}
      <section ref={section} className="page-view" aria-label="Page Overview">
        <div className="page-view__sheets" style={scaled}>
          {pages.map((page, p) => {
            const bands = props.bands?.(p + 1, page.label, count) ?? null;
            const classes = [props.pageClassName, "page-view__sheet"];
            if (p === props.currentPage) classes.push("is-current");
            const opensWithCue = page.continuedCue.length > 0;
            return (
              <div
                key={p}
                className={classes.join(" ")}
                style={props.pageStyle as CSSProperties}
                aria-label={`Page ${page.label}`}
                onClick={() => props.onSelectPage?.(p)}
              >
                <SheetPageBand place="header" text={bands?.header} />
                <div className="ProseMirror page-view__text" aria-hidden="true">
                  {page.sceneContinued !== null && (
                    <div className="page-view__scene-contd">{page.sceneContinued}</div>
                  )}
                  {page.continuedCue.map((line, i) => (
                    <div
                      key={`cue-${i}`}
                      className="screenplay-element screenplay-element--character bv-page-start page-view__contd"
                    >
                      {line}
                    </div>
                  ))}
                  {page.pieces.map((item, k) =>
                    piece(p, item, k, page.pieces.length, !opensWithCue),
                  )}
                  {page.more && (
                    <div className="screenplay-element screenplay-element--character bv-page-end page-view__more">
                      (MORE)
                    </div>
                  )}
                </div>
                {page.sceneMore && <div className="page-view__scene-more">(CONTINUED)</div>}
                <SheetPageBand place="footer" text={bands?.footer} />
              </div>
            );
          })}
        </div>
      </section>
    </>
  );
}
