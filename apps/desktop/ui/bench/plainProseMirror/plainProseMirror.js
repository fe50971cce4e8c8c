// The benchmarks' peer: ProseMirror as it comes, with a schema of plain paragraphs, the default
// keymap and no plug-ins of ours, holding the texts of window.__editorDocument's elements one
// paragraph each, in a column of the script's width and font. `editorPage.firstPaint` answers the
// milliseconds from building the document to the view's first frame painted (the task after it).
import { baseKeymap } from "prosemirror-commands";
import { keymap } from "prosemirror-keymap";
import { Schema } from "prosemirror-model";
import { EditorState } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import "prosemirror-view/style/prosemirror.css";

const schema = new Schema({
  nodes: {
    doc: { content: "paragraph+" },
    paragraph: { content: "text*", toDOM: () => ["p", 0] },
    text: {},
  },
});

const start = performance.now();
const texts = window.__editorDocument.project.elements.map((element) => element.text ?? "");
const doc = schema.node(
  "doc",
  null,
  texts.map((text) => schema.node("paragraph", null, text === "" ? [] : [schema.text(text)])),
);
const mount = document.getElementById("editor");
mount.style.cssText = "width: 6in; margin: 1in auto; font: 12pt/12pt monospace;";
const view = new EditorView(mount, {
  state: EditorState.create({ doc, plugins: [keymap(baseKeymap)] }),
});
const firstPaint = new Promise((done) =>
  requestAnimationFrame(() => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => done(performance.now() - start);
    channel.port2.postMessage(null);
  }),
);
window.editorPage = { view, firstPaint };
