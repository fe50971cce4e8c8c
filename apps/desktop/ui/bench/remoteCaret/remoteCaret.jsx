// The remote-caret benchmark's page: window.__editorDocument's script in the ScriptEditor
// component with the session's plug-ins attached (the "#app" hash), or its element texts as plain
// ProseMirror paragraphs with one widget-and-selection decoration plug-in (the "#peer" hash, the
// peer). window.editorPage.show(anchor, head) moves the collaborator's caret and selection;
// window.editorPage.view is the editor view.
import { Plugin, PluginKey, EditorState, Selection } from "prosemirror-state";
import { Schema } from "prosemirror-model";
import { Decoration, DecorationSet, EditorView } from "prosemirror-view";
import { createRoot } from "react-dom/client";
import "prosemirror-view/style/prosemirror.css";
import "../../src/styles/index.css";
import "../../src/collab/ui/collab.css";
import { attachCollab } from "../../src/collab/collabSteps";
import { setRemoteCursor } from "../../src/collab/remoteCursors";
import { ScriptEditor } from "../../src/editor/ScriptEditor";
import { scriptContentOf } from "../../src/model/scriptContent";

const elements = window.__editorDocument.project.elements;
const page = { view: null, show: null };
window.editorPage = page;
const writer = { id: "ana", name: "Ana Lopez", color: "#1e88e5", host: false };

function mountApp() {
  let handle = null;
  createRoot(document.getElementById("page")).render(
    <ScriptEditor content={scriptContentOf({ elements })} ref={(h) => (handle = h)} />,
  );
  // The view exists once the component has mounted it.
  const attach = () => {
    const view = handle?.view();
    if (!view) return requestAnimationFrame(attach);
    const editor = {
      get state() {
        return view.state;
      },
      dispatch: (tr) => view.dispatch(tr),
      updateState: (state) => view.updateState(state),
    };
    attachCollab(editor, 0, "bench");
    page.show = (anchor, head) => setRemoteCursor(editor, { ...writer, anchor, head });
    page.view = view;
  };
  attach();
}

function mountPeer() {
  const schema = new Schema({
    nodes: {
      doc: { content: "paragraph+" },
      paragraph: { content: "text*", toDOM: () => ["p", 0] },
      text: {},
    },
  });
  const doc = schema.node(
    "doc",
    null,
    elements.map((e) => schema.node("paragraph", null, e.text ? [schema.text(e.text)] : [])),
  );
  const key = new PluginKey("caret");
  const caret = () => {
    const element = document.createElement("span");
    element.style.cssText = "border-left: 2px solid #1e88e5; margin: 0 -1px";
    return element;
  };
  const decorations = (state, { anchor, head }) => {
    const list = [
      Decoration.widget(Selection.near(state.doc.resolve(head)).head, caret, { side: 1 }),
    ];
    if (anchor !== head)
      list.push(
        Decoration.inline(Math.min(anchor, head), Math.max(anchor, head), {
          style: "background: #1e88e538",
        }),
      );
    return DecorationSet.create(state.doc, list);
  };
  const plugin = new Plugin({
    key,
    state: {
      init: (_, state) => DecorationSet.create(state.doc, []),
      apply: (tr, set, _old, state) => {
        const moved = tr.getMeta(key);
        return moved ? decorations(state, moved) : set.map(tr.mapping, state.doc);
      },
    },
    props: { decorations: (state) => key.getState(state) },
  });
  const mount = document.getElementById("page");
  mount.style.cssText = "width: 6in; margin: 1in auto; font: 12pt/12pt monospace;";
  const view = new EditorView(mount, { state: EditorState.create({ doc, plugins: [plugin] }) });
  page.view = view;
  page.show = (anchor, head) => view.dispatch(view.state.tr.setMeta(key, { anchor, head }));
}

if (location.hash === "#peer") mountPeer();
else mountApp();
