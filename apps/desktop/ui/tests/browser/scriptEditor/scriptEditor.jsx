// A page that mounts the ScriptEditor component on a document, for the browser tests. The
// document comes from window.__editorDocument (set by an init script) or is one empty action.
// Spelling uses an in-memory service that knows the words in window.__knownWords and answers
// right after each request. window.scriptEditor gives the tests the handle, the script contents
// reported (as the editor passed them: shared, never to be changed) and the notes the editor asked to open.
import { createRoot } from "react-dom/client";
import "prosemirror-view/style/prosemirror.css";
import "../../../src/styles/index.css";
import { ScriptEditor } from "../../../src/editor/ScriptEditor";
import { scriptContentOf } from "../../../src/model/scriptContent";
import { refreshSpelling } from "../../../src/editor/spelling/spellCheckPlugin";
import { MemorySpellingService } from "../../../src/services/memorySpellingService";

const content = scriptContentOf({
  elements: window.__editorDocument?.elements ?? [{ id: "a", type: "action", text: "" }],
  notes: window.__editorDocument?.notes,
});
const service = new MemorySpellingService(
  window.__knownWords ?? [],
  window.__suggestions ?? {},
  true,
);

const page = {
  handle: null,
  changes: [],
  openedNotes: [],
  service,
  elements: () => (page.changes.at(-1) ?? content).elements,
  /** Checks every element's spelling again, as the service's notification does. */
  refreshSpelling: () => {
    const view = page.handle.view();
    view.dispatch(refreshSpelling(view.state));
  },
};
window.scriptEditor = page;

createRoot(document.getElementById("page")).render(
  <ScriptEditor
    content={content}
    spellingService={service}
    onChange={(change) => page.changes.push(change)}
    onOpenNote={(id) => page.openedNotes.push(id)}
    ref={(handle) => {
      page.handle = handle;
    }}
  />,
);
