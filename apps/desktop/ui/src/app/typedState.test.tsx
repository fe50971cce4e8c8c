import { act, render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { newElement } from "../model/document";
import { initialState, type AppState } from "./appState";
import { Typed, useTypedState, type TypedSource } from "./typedState";

/** A source whose deliveries the test makes. */
function fakeSource() {
  let state = initialState();
  const listeners = new Set<(typed: boolean) => void>();
  const source: TypedSource = {
    current: () => state,
    listen: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
  const deliver = (change: Partial<AppState>, typed: boolean) => {
    state = { ...state, ...change };
    act(() => listeners.forEach((listener) => listener(typed)));
  };
  const typeText = (text: string) =>
    deliver(
      {
        document: {
          ...state.document,
          project: { ...state.document.project, elements: [newElement("action", text)] },
        },
      },
      true,
    );
  return { source, deliver, typeText, listeners };
}

const firstText = (state: AppState) => state.document.project.elements[0]?.text ?? "";

describe("views following the typed state", () => {
  it("render for a delivery only when what they select changed", () => {
    const { source, deliver, typeText } = fakeSource();
    const renders = { text: 0, message: 0 };
    function TextView() {
      renders.text += 1;
      return <p>{useTypedState(source, firstText)}</p>;
    }
    function MessageView() {
      renders.message += 1;
      return <span>{useTypedState(source, (state) => state.statusMessage)}</span>;
    }
    const view = render(
      <>
        <TextView />
        <MessageView />
      </>,
    );
    const mounted = renders.message;
    typeText("a");
    typeText("ab");
    expect(view.container.querySelector("p")?.textContent).toBe("ab");
    expect(renders.message).toBe(mounted);
    const typed = renders.text;
    deliver({ statusMessage: "Saved." }, false);
    expect(view.container.querySelector("span")?.textContent).toBe("Saved.");
    expect(renders.text).toBe(typed);
  });

  it("take a delivery made before they listened, and stop listening once gone", () => {
    const { source, deliver, listeners } = fakeSource();
    deliver({ statusMessage: "Opened." }, false);
    const view = render(
      <Typed source={source} select={(state) => state.statusMessage}>
        {(message) => <output>{message}</output>}
      </Typed>,
    );
    expect(view.container.textContent).toBe("Opened.");
    expect(listeners.size).toBe(1);
    view.unmount();
    expect(listeners.size).toBe(0);
  });
});
