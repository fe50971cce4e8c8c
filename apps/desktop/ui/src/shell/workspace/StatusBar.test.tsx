import { act, render } from "@testing-library/react";
import { Profiler } from "react";
import { describe, expect, it } from "vitest";
import { initialState, type AppState } from "../../app/appState";
import type { TypedSource } from "../../app/typedState";
import { StatusBar } from "./StatusBar";

/** A source whose state the test replaces, delivering each change at once. */
function testSource(text: string) {
  let state = withText(initialState("en"), text);
  const listeners = new Set<(typed: boolean) => void>();
  const source: TypedSource = {
    current: () => state,
    listen: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  const type = (next: string) => {
    state = withText(state, next);
    for (const listener of listeners) listener(false);
  };
  return { source, type };
}

function withText(state: AppState, text: string): AppState {
  const { project } = state.document;
  const elements = [{ id: "a1", type: "action" as const, text }];
  return { ...state, document: { ...state.document, project: { ...project, elements } } };
}

describe("the status bar while the script is typed", () => {
  it("renders only for a change in the counts it shows", () => {
    const { source, type } = testSource("He waits");
    let commits = 0;
    const { container } = render(
      <Profiler id="status" onRender={() => (commits += 1)}>
        <StatusBar message="" source={source} pageCount={1} zoom={1} hidden={false} />
      </Profiler>,
    );
    const words = () => container.querySelectorAll(".status-item")[0]!.textContent;
    const cases = [
      { typed: "He waits o", commits: 1, words: "3 words" },
      { typed: "He waits on", commits: 0, words: "3 words" },
      { typed: "He waits on ", commits: 0, words: "3 words" },
      { typed: "He waits on.", commits: 0, words: "3 words" },
      { typed: "He waits", commits: 1, words: "2 words" },
    ];
    for (const step of cases) {
      commits = 0;
      act(() => type(step.typed));
      expect([commits, words()], step.typed).toEqual([step.commits, step.words]);
    }
  });
});
