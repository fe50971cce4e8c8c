import { Slice, Fragment } from "prosemirror-model";
import { ReplaceStep } from "prosemirror-transform";
import type { EditorView } from "prosemirror-view";
import { afterEach, describe, expect, it } from "vitest";
import { mountView } from "../../tests/support/editorTestView";
import { attachCollab, receiveRemoteSteps } from "../collab/collabSteps";
import { sessionEditorView } from "../collab/host/appSession";
import { setRemoteCursor } from "../collab/remoteCursors";

// The page has moved the caret (as an arrow key or a click does) and its selection event has not
// reached the editor yet when a co-writer's change or caret arrives: the editor must start from
// the page's caret, or it draws its earlier one back and the writer's next text goes there.

let view: EditorView;
afterEach(() => {
  view.destroy();
  view.dom.parentElement?.remove();
});

/** The text position of `offset` characters into element `index`. */
const textPos = (index: number, offset: number) => {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += view.state.doc.child(i).nodeSize;
  return pos + 1 + offset;
};

/** Moves the page's caret into element `index`'s text without telling the editor. */
function moveCaretInPage(index: number, offset: number) {
  const text = view.dom.children[index]!.firstChild!;
  document.getSelection()!.collapse(text, offset);
}

const remote = (pos: number, text: string) =>
  new ReplaceStep(pos, pos, new Slice(Fragment.from(view.state.schema.text(text)), 0, 0));

describe("a change from the session after a caret move the editor has not read", () => {
  it.each([
    [
      "steps from a co-writer",
      () => receiveRemoteSteps(sessionEditorView(view), [remote(textPos(1, 0), "Now ")], ["b"]),
    ],
    [
      "a co-writer's caret",
      () =>
        setRemoteCursor(sessionEditorView(view), {
          id: "b",
          name: "Ana",
          color: "#2f9e44",
          host: false,
          anchor: textPos(1, 2),
          head: textPos(1, 2),
        }),
    ],
  ])("keeps the caret where the page moved it: %s", (_name, change) => {
    view = mountView(
      [
        ["action", "Rain on the roof."],
        ["action", "She waits."],
      ],
      [],
    );
    attachCollab(sessionEditorView(view), 0, "a");
    expect(view.state.selection.head).toBe(textPos(1, 10));

    moveCaretInPage(0, 4);
    change();

    expect(view.state.selection.head).toBe(textPos(0, 4));
    expect(document.getSelection()!.focusOffset).toBe(4);
  });
});
