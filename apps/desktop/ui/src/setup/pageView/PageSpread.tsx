/**
 * Page View: the script as two columns of pages, odd pages on the left and even pages on the
 * right, each column a live mirror of the main editor that shows only its own pages. A caret that
 * would enter a page the column hides moves to the other column.
 */

import { TextSelection } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { useImperativeHandle, useMemo, useRef, type CSSProperties, type Ref } from "react";
import type { EditorPageSettings } from "../../editor/editorSettings";
import { PageMirror } from "../../editor/pageView/PageMirror";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BandTexts } from "../../model/pageBands";
import { SheetPageBand } from "../elementsSettings/SheetPageBand";
import { useWheelZoom } from "./useWheelZoom";
import "../../styles/pageViews.css";

/** The standard margins, in inches. */
const standardMargins = { top: 1, bottom: 1, header: 0.5, footer: 0.5 };

/** What `PageSpread` exposes to the frame. */
export interface PageSpreadHandle {
  goToPage(index: number): void;
}

/** Props of `PageSpread`. */
interface PageSpreadProps {
  source: ScriptEditorHandle | null;
  /** The page settings, with the bands drawn in the page gaps; no speed view here. */
  page: EditorPageSettings;
  pageClassName: string;
  pageStyle: Record<string, string>;
  /** The page labels; at least one. */
  labels: readonly string[];
  zoom: number;
  onZoom: (zoom: number) => void;
  ref?: Ref<PageSpreadHandle>;
}

/** The last page index of the column whose first page is `first`, with `count` pages. */
export function spreadColumnEnd(first: number, count: number): number {
  return (count - 1 - first) % 2 === 0 ? count - 1 : count - 2;
}

/** Moves the caret of `view` near `pos` in `direction`, focused and scrolled into view. */
function takeCaret(view: EditorView | null, pos: number, direction: 1 | -1): void {
  if (!view) return;
  const { doc } = view.state;
  const $pos = doc.resolve(Math.min(Math.max(pos, 0), doc.content.size));
  view.dispatch(view.state.tr.setSelection(TextSelection.near($pos, direction)).scrollIntoView());
  view.focus();
}

/** The two-page spread. */
export function PageSpread(props: PageSpreadProps) {
  const scroller = useRef<HTMLElement>(null);
  const left = useRef<EditorView | null>(null);
  const right = useRef<EditorView | null>(null);
  const count = Math.max(props.labels.length, 1);
  const { bands } = props.page;
  const margins = props.page.margins ?? standardMargins;
  const page = useMemo(() => ({ ...props.page, margins }), [props.page, margins]);
  useWheelZoom(scroller, props.zoom, props.onZoom, true);

  useImperativeHandle(
    props.ref,
    () => ({
      goToPage(index: number) {
        const section = scroller.current;
        if (!section) return;
        const row = Math.floor(index / 2);
        const gap =
          row === 0
            ? null
            : left.current?.dom.querySelector<HTMLElement>(
                `.bv-page-gap[data-page="${2 * row + 1}"]`,
              );
        if (!gap) {
          section.scrollTop = 0;
          return;
        }
        const layoutWidth = gap.offsetWidth;
        const k = layoutWidth > 0 ? gap.getBoundingClientRect().width / layoutWidth : 1;
        const contRows = Number(gap.style.getPropertyValue("--cont-rows")) || 0;
        const textTop =
          gap.getBoundingClientRect().bottom -
          ((margins.top ?? standardMargins.top) * 96 + contRows * 16) * k;
        section.scrollTop += textTop - section.getBoundingClientRect().top - 16;
      },
    }),
    [margins.top],
  );

  const bandsOf = (index: number): BandTexts | null =>
    bands ? bands(index + 1, props.labels[index] ?? String(index + 1), count) : null;
  const mirror = { source: props.source, page };
  const column = `${props.pageClassName} page-spread__column`;
  const rowStyle: CSSProperties | undefined = props.zoom === 1 ? undefined : { zoom: props.zoom };

  return (
    <section ref={scroller} className="page-spread" aria-label="Page View">
      <div className="page-spread__row" style={rowStyle}>
        <div className={column} style={props.pageStyle}>
          <SheetPageBand place="header" text={bandsOf(0)?.header} />
          <PageMirror
            {...mirror}
            spread="left"
            onView={(view) => (left.current = view)}
            onHiddenCaret={(pos, direction) => takeCaret(right.current, pos, direction)}
          />
          <SheetPageBand place="footer" text={bandsOf(spreadColumnEnd(0, count))?.footer} />
        </div>
        {count > 1 && (
          <div className={column} style={props.pageStyle}>
            <SheetPageBand place="header" text={bandsOf(1)?.header} />
            <PageMirror
              {...mirror}
              spread="right"
              onView={(view) => (right.current = view)}
              onHiddenCaret={(pos, direction) => takeCaret(left.current, pos, direction)}
            />
            <SheetPageBand place="footer" text={bandsOf(spreadColumnEnd(1, count))?.footer} />
          </div>
        )}
      </div>
    </section>
  );
}
