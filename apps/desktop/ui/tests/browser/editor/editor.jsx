// A page that mounts the ScriptEditor component on a document, for the browser tests and the
// editor benchmarks. The document comes from window.__editorDocument (set by an init script) or is
// a new empty one; the hash switches the automatic capitals on ("capitalizeI",
// "capitalizeSentences") and the page view ("pages"; "speed" or no switch for the speed view, the
// pages laid out without gaps between them). window.editorPage gives the
// tests the view, the document as the host keeps it, the conversion functions and the picture
// import; setting its reportChanges to false leaves onChange out, as a host that does not listen.
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import "prosemirror-view/style/prosemirror.css";
import "../../../src/styles/index.css";
import { editorDocToElements } from "../../../src/editor/convert/fromEditor";
import { mergeElementChanges } from "../../../src/editor/convert/mergeElements";
import { scriptToEditorDoc } from "../../../src/editor/convert/toEditor";
import { selectionFormat } from "../../../src/editor/commands/selectionFormat";
import { importPicture } from "../../../src/editor/pictures/importPicture";
import { ScriptEditor } from "../../../src/editor/ScriptEditor";
import { createEmptyDocument } from "../../../src/model/document";
import { elementFormatCssVars } from "../../../src/model/elementFormats";
import { pageSettingsOf } from "../../../src/editor/editorSettings";
import { scriptContentOf } from "../../../src/model/scriptContent";
import { applyEditorChange } from "../../../src/app/appController";

const params = new URLSearchParams(location.hash.slice(1));
const speed = params.has("speed");
const stored = window.__editorDocument ?? createEmptyDocument();
const settings = stored.project.settings;

const page = document.getElementById("page");
for (const [name, value] of Object.entries(elementFormatCssVars(settings))) {
  page.style.setProperty(name, value);
}
if (settings.page_size === "a4") page.classList.add("screenplay-page--a4");
if (speed) page.classList.add("screenplay-page--speed");

let reportChanges = true;
let handle = null;
const editorPage = {
  /** The document as the host keeps it, every reported change applied. */
  document: stored,
  /** How many changes the editor reported. */
  changes: 0,
  /** The editor's view, once mounted. */
  get view() {
    return handle?.view() ?? null;
  },
  elements: () => JSON.parse(JSON.stringify(editorPage.document.project.elements)),
  format: () => selectionFormat(editorPage.view.state),
  convert: { scriptToEditorDoc, editorDocToElements, mergeElementChanges },
  importPicture,
  /** Whether the editor reports every change back into the document, as the host does. */
  get reportChanges() {
    return reportChanges;
  },
  set reportChanges(on) {
    reportChanges = on;
    render();
  },
};
window.editorPage = editorPage;

function onChange(content) {
  editorPage.changes += 1;
  editorPage.document = applyEditorChange(editorPage.document, content);
}

const root = createRoot(page);
function render() {
  flushSync(() =>
    root.render(
      <ScriptEditor
        content={scriptContentOf(stored.project)}
        settings={{
          page: pageSettingsOf(settings, { speed: !params.has("pages"), outlineFlags: true }),
          typing: {
            spellcheck: true,
            capitalizeI: params.has("capitalizeI"),
            capitalizeSentences: params.has("capitalizeSentences"),
          },
        }}
        onChange={reportChanges ? onChange : undefined}
        ref={(mounted) => {
          handle = mounted;
        }}
      />,
    ),
  );
}
render();
