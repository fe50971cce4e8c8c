// A page that mounts the script editor on a document, for the browser tests and the editor
// benchmark, until the application frame hosts it. The document comes from
// window.__editorDocument (set by an init script) or is a new empty one; the hash switches the
// automatic capitals on ("capitalizeI", "capitalizeSentences") and the page view ("pages", or
// "speed" for the speed view). window.editorPage gives the tests the view, the document as the
// host would keep it, the conversion functions and the picture import.
import { EditorState } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import "prosemirror-view/style/prosemirror.css";
import "../../../src/styles/index.css";
import { editorDocToElements, notesOfDoc } from "../../../src/editor/convert/fromEditor";
import { mergeElementChanges } from "../../../src/editor/convert/mergeElements";
import { elementsToEditorDoc } from "../../../src/editor/convert/toEditor";
import { selectionFormat } from "../../../src/editor/commands/selectionFormat";
import { scriptEditorPlugins } from "../../../src/editor/editorPlugins";
import { importPicture } from "../../../src/editor/pictures/importPicture";
import { createEmptyDocument } from "../../../src/model/document";
import { elementFormatCssVars, resolveElementFormat } from "../../../src/model/elementFormats";

const params = new URLSearchParams(location.hash.slice(1));
const document_ = window.__editorDocument ?? createEmptyDocument();
const project = document_.project;
const settings = project.settings;

const page = document.getElementById("page");
for (const [name, value] of Object.entries(elementFormatCssVars(settings))) {
  page.style.setProperty(name, value);
}
if (settings.page_size === "a4") page.classList.add("screenplay-page--a4");
if (params.has("speed")) page.classList.add("screenplay-page--speed");

const state = EditorState.create({
  doc: elementsToEditorDoc(
    project.elements,
    project.notes,
    project.characters,
    project.images,
    project.breakdown,
    project.outline,
    project.outline_layers,
  ),
  plugins: scriptEditorPlugins({
    nextElement: (type) => resolveElementFormat(settings, type).next_element,
    isUppercase: (type) => resolveElementFormat(settings, type).uppercase,
    capitalizeI: () => params.has("capitalizeI"),
    capitalizeSentences: () => params.has("capitalizeSentences"),
    revisions: () => ({ revisions: settings.revisions }),
    pageView:
      params.has("pages") || params.has("speed")
        ? () => ({
            pageSize: settings.page_size,
            continuations: settings.continuations,
            wholeSentences: settings.whole_sentences,
            elementFormats: settings.element_formats,
            margins: settings.margins,
            pages: !params.has("speed"),
          })
        : undefined,
  }),
});

const editorPage = {
  document: document_,
  /** Whether every change is reported back into the document, as the host will. */
  reportChanges: true,
  changes: 0,
  view: null,
  elements: () => JSON.parse(JSON.stringify(project.elements)),
  format: () => selectionFormat(editorPage.view.state),
  convert: { elementsToEditorDoc, editorDocToElements, mergeElementChanges },
  importPicture,
};

editorPage.view = new EditorView(document.getElementById("editor"), {
  state,
  attributes: {
    role: "textbox",
    "aria-label": "Screenplay editor",
    "aria-multiline": "true",
    "aria-autocomplete": "list",
    spellcheck: "false",
  },
  dispatchTransaction(tr) {
    const view = editorPage.view;
    const before = view.state;
    view.updateState(before.apply(tr));
    if (!editorPage.reportChanges || view.state.doc === before.doc) return;
    editorPage.changes += 1;
    project.elements = mergeElementChanges(project.elements, editorDocToElements(view.state.doc));
    const notes = notesOfDoc(view.state.doc);
    if (notes.length > 0) project.notes = notes;
    else delete project.notes;
  },
});

window.editorPage = editorPage;
