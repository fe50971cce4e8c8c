// The two page views of the editor screen: Page View (the two-page spread of live mirrors) and
// Page Overview (read-only sheets with their own toolbar), fed with the open document's
// settings, its pagination and the main script editor.

import { forwardRef, useImperativeHandle, useMemo, useRef, type Ref } from "react";
import type { ScriptEditorHandle } from "../../../editor/scriptEditorHandle";
import type { BrevaneDocument } from "../../../model/document";
import { pageSettingsOf } from "../../../editor/editorSettings";
import {
  documentFieldValues,
  makePageBandResolver,
  paginationOptions,
} from "../../../model/pageBands";
import { paginateScript } from "../../../pagination/paginate";
import { PagedScript } from "../PagedScript";
import { PageSpread, type PageSpreadHandle } from "../PageSpread";
import { useWheelZoom } from "../useWheelZoom";
import { pageClasses, pageStyle } from "../../../app/pageStyle";

/** Props of `PageViews`. */
interface PageViewsProps {
  view: "pageView" | "pageOverview";
  document: BrevaneDocument;
  /** The main script editor, or null before it mounts. */
  editor: ScriptEditorHandle | null;
  zoom: number;
  onZoom: (zoom: number) => void;
  /** Back to the script view. */
  onBack: () => void;
}

/** What the page views expose to the frame. */
export interface PageViewsHandle {
  /** Shows page `index` in the current page view. */
  goToPage(index: number): void;
}

/** The page view of `props.view`. */
export const PageViews = forwardRef(function PageViews(
  props: PageViewsProps,
  ref: Ref<PageViewsHandle>,
) {
  const { settings, elements, images } = props.document.project;
  const classes = useMemo(() => pageClasses(settings), [settings]);
  const style = useMemo(() => pageStyle(settings), [settings]);
  const { metadata, title_page } = props.document.project;
  const bands = useMemo(
    () => makePageBandResolver(settings, documentFieldValues({ metadata, title_page })),
    [settings, metadata, title_page],
  );
  const page = useMemo(
    () => ({ ...pageSettingsOf(settings, { speed: false, outlineFlags: false }), bands }),
    [settings, bands],
  );
  const pagination = useMemo(
    () =>
      paginateScript(
        elements,
        settings.page_size,
        paginationOptions(settings),
        settings.element_formats,
      ),
    [elements, settings],
  );
  const labels = pagination.labels.length > 0 ? pagination.labels : ["1"];
  const spread = useRef<PageSpreadHandle>(null);
  const overview = useRef<HTMLElement | null>(null);
  useWheelZoom(overview, props.zoom, props.onZoom, props.view === "pageOverview");

  useImperativeHandle(ref, () => ({
    goToPage(index: number) {
      if (props.view === "pageView") return spread.current?.goToPage(index);
      const sheet = overview.current?.querySelectorAll(".page-view__sheet")[index];
      sheet?.scrollIntoView({ block: "start" });
    },
  }));

  if (props.view === "pageView") {
    return (
      <main className="workspace workspace--page-spread">
        <PageSpread
          ref={spread}
          source={props.editor}
          page={page}
          pageClassName={classes}
          pageStyle={style}
          labels={labels}
          zoom={props.zoom}
          onZoom={props.onZoom}
        />
      </main>
    );
  }
  return (
    <main className="workspace workspace--page-view">
      <PagedScript
        ref={overview}
        elements={elements}
        images={images ?? []}
        pagination={pagination}
        pageSize={settings.page_size}
        elementFormats={settings.element_formats}
        autoSceneNumbers={settings.auto_scene_numbers === true}
        pageClassName={classes}
        pageStyle={style}
        bands={bands}
        zoom={props.zoom}
        currentPage={props.editor?.currentPage() ?? 0}
        onOpen={(index, offset) => {
          props.onBack();
          requestAnimationFrame(() => props.editor?.selectAt(index, offset));
        }}
        onBack={props.onBack}
      />
    </main>
  );
});
