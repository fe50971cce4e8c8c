import { describe, expect, it } from "vitest";
import { run, select, stateOf } from "../../tests/support/editorTestState";
import { scriptKeyBindings } from "./keymap";
import { nextElementType } from "../model/elementTypes";

describe("scriptKeyBindings", () => {
  const taggedWith: string[] = [];
  const bindings = scriptKeyBindings({
    nextElement: nextElementType,
    onQuickTag: () => {
      taggedWith.push("tag");
      return true;
    },
  });
  const script = () => select(stateOf([["action", "Mara waits."]]), [0, 2]);

  it.each([
    ["Mod-Alt-1", "scene_heading"],
    ["Mod-Alt-3", "character"],
    ["Mod-Alt-8", "general_text"],
  ])("%s gives the caret's element the type %s", (key, type) => {
    expect(run(script(), bindings[key]!)!.doc.child(0).attrs.elementType).toBe(type);
  });

  it("binds no ninth element type", () => {
    expect(bindings["Mod-Alt-9"]).toBeUndefined();
  });

  it("passes Mod-Alt-t to the host only with a selection", () => {
    expect(run(script(), bindings["Mod-Alt-t"]!)).toBeNull();
    expect(run(select(script(), [0, 0], [0, 4]), bindings["Mod-Alt-t"]!)).not.toBeNull();
    expect(taggedWith).toEqual(["tag"]);
  });

  it("lets Backspace pass without a page break to remove", () => {
    expect(run(select(script(), [0, 0]), bindings.Backspace!)).toBeNull();
  });
});
