import { act, render } from "@testing-library/react";
import { useContext } from "react";
import { describe, expect, it } from "vitest";
import { SpellingContext } from "../../editor/spelling/fieldOverlay";
import { initialState, type AppState } from "../../app/appState";
import { newElement, type ScreenplayElement } from "../../model/document";
import type { TypedSource } from "../../app/typedState";
import { FieldSpelling } from "./PreferencesHost";

/** A source delivering documents with `elements`, one change at a time. */
function source(elements: ScreenplayElement[]) {
  let state: AppState = initialState();
  const listeners = new Set<(typed: boolean) => void>();
  const put = (next: ScreenplayElement[]) => {
    state = {
      ...state,
      document: { ...state.document, project: { ...state.document.project, elements: next } },
    };
  };
  put(elements);
  const typed: TypedSource = {
    current: () => state,
    listen: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  const deliver = (next: ScreenplayElement[]) => {
    put(next);
    act(() => listeners.forEach((listener) => listener(true)));
  };
  return { typed, deliver };
}

describe("the spelling context of the fields", () => {
  it("knows the cue names as typing changes them, and keeps its set while they stay", () => {
    const action = newElement("action", "She waits.");
    const cue = newElement("character", "MARGOT");
    const { typed, deliver } = source([action, cue]);
    const seen: ReadonlySet<string>[] = [];
    function Field() {
      seen.push(useContext(SpellingContext).known);
      return null;
    }
    render(
      <FieldSpelling enabled source={typed}>
        <Field />
      </FieldSpelling>,
    );
    expect([...seen.at(-1)!]).toEqual(["margot"]);
    // Typing in the action keeps the names: the fields keep their set.
    const known = seen.at(-1);
    deliver([{ ...action, text: "She waits. And waits." }, cue]);
    expect(seen.at(-1)).toBe(known);
    // A renamed cue, an added one and a removed one each change the set.
    const renamed = { ...cue, text: "MARGOT (V.O.)" };
    const added = newElement("character", "DEX");
    deliver([action, renamed, added]);
    expect([...seen.at(-1)!].sort()).toEqual(["dex", "margot"]);
    deliver([action, { ...renamed, text: "MAGGIE" }, added]);
    expect([...seen.at(-1)!].sort()).toEqual(["dex", "maggie"]);
    deliver([action, added]);
    expect([...seen.at(-1)!]).toEqual(["dex"]);
  });
});
