import { render } from "@testing-library/react";
import { createRef } from "react";
import { describe, expect, it } from "vitest";
import { fakeLayout, testElements } from "../../../tests/support/editorTestState";
import { ScriptEditor } from "../../editor/ScriptEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { cueWithExtensions } from "../../model/cues";
import { createEmptyDocument, type BrevaneDocument } from "../../model/document";
import { scriptContentOf } from "../../model/scriptContent";
import { applyEditorChange } from "../../app/appController";
import { createCharacterHandlers } from "./characterHandlers";

fakeLayout();

describe("renaming a character from the Characters dialog", () => {
  it("renames ANNA to Anne Marie in cues and whole-word mentions, keeping case and extensions", () => {
    const empty = createEmptyDocument();
    let document: BrevaneDocument = {
      ...empty,
      project: {
        ...empty.project,
        elements: testElements([
          ["character", "ANNA (V.O.)"],
          ["dialogue", "Hello."],
          ["action", "Anna waves at anna. Annabel and ANNA2 do not."],
        ]),
      },
    };
    const ref = createRef<ScriptEditorHandle>();
    const view = render(
      <ScriptEditor
        ref={ref}
        content={scriptContentOf(document.project)}
        onChange={(content) => (document = applyEditorChange(document, content))}
      />,
    );
    const statuses: string[] = [];
    let highlighted: ReadonlySet<string> = new Set(["ANNA"]);
    const handlers = createCharacterHandlers({
      editor: () => ref.current,
      status: (message) => statuses.push(message),
      highlight: (change) => (highlighted = change(highlighted)),
    });

    expect(handlers.onRename("ANNA", "Anne Marie", true)).toBe(true);
    // A cue keeps its extensions apart from its name.
    const printed = () =>
      document.project.elements.map((e) => cueWithExtensions(e.text, e.character_extensions));
    expect(printed()).toEqual([
      "ANNE MARIE (V.O.)",
      "Hello.",
      "Anne Marie waves at anne marie. Annabel and ANNA2 do not.",
    ]);
    expect(statuses).toEqual([
      "Renamed ANNA to ANNE MARIE. Undo (Ctrl+Z) in the script brings the old name back.",
    ]);
    expect([...highlighted]).toEqual(["ANNE MARIE"]);

    ref.current!.undo();
    expect(printed()[0]).toBe("ANNA (V.O.)");
    view.unmount();
  });
});
