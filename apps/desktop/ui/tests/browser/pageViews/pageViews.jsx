// A page that mounts the main script editor beside a mirror ("#mirror") or the two-page spread
// ("#spread") on window.__pageViewsDocument, or the PDF preview ("#preview") on the bytes in
// window.__previewBytes, for the browser tests. window.pageViews gives the tests the views.
import { useState } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import "prosemirror-view/style/prosemirror.css";
import "../../../src/styles/index.css";
import { PageMirror } from "../../../src/editor/pageView/PageMirror";
import { editorSettings } from "../../../src/editor/editorSettings";
import { ScriptEditor } from "../../../src/editor/ScriptEditor";
import { createEmptyDocument } from "../../../src/model/document";
import { scriptContentOf } from "../../../src/model/scriptContent";
import { PageSpread } from "../../../src/setup/pageView/PageSpread";
import { PdfPreview } from "../../../src/setup/preview/PdfPreview";
import { pageClasses, pageStyle } from "../../../src/app/pageStyle";

const mode = location.hash.slice(1);
const stored = window.__pageViewsDocument ?? createEmptyDocument();
const settings = stored.project.settings;
const slot = (text) => ({ left: "", center: text, right: "" });
const mirrorPage = editorSettings({ page: { pageSize: settings.page_size } }).page;
const bands = (page) => ({ header: slot(`Header ${page}`), footer: slot(`Footer ${page}`) });

const pageViews = { main: null, mirrors: {}, labels: [] };
window.pageViews = pageViews;

function Views() {
  const [source, setSource] = useState(null);
  const [labels, setLabels] = useState(["1"]);
  const [zoom, setZoom] = useState(1);
  const mirror = (name) => (view) => {
    pageViews.mirrors[name] = view;
  };
  return (
    <>
      <div className={pageClasses(settings)} style={pageStyle(settings)} id="main-page">
        <ScriptEditor
          content={scriptContentOf(stored.project)}
          settings={editorSettings({ page: { pageSize: settings.page_size } })}
          onPageCount={(count) => {
            const next = Array.from({ length: count }, (_, i) => String(i + 1));
            pageViews.labels = next;
            setLabels(next);
          }}
          ref={(handle) => {
            pageViews.main = handle;
            if (handle && handle !== source) setSource(handle);
          }}
        />
      </div>
      {source && mode === "mirror" && (
        <div className={pageClasses(settings)} style={pageStyle(settings)} id="mirror-page">
          <PageMirror source={source} page={mirrorPage} onView={mirror("second")} />
        </div>
      )}
      {source && mode === "spread" && (
        <div className="editor-scroll" style={{ height: "700px" }}>
          <PageSpread
            source={source}
            page={{ ...mirrorPage, bands }}
            pageClassName={pageClasses(settings)}
            pageStyle={pageStyle(settings)}
            labels={labels}
            zoom={zoom}
            onZoom={setZoom}
          />
        </div>
      )}
    </>
  );
}

const root = createRoot(document.getElementById("root"));
if (mode === "preview") {
  const bytes = Uint8Array.from(atob(window.__previewBytes), (c) => c.charCodeAt(0));
  flushSync(() => root.render(<PdfPreview title="Fixture.pdf" bytes={bytes} onClose={() => {}} />));
} else {
  flushSync(() => root.render(<Views />));
}
