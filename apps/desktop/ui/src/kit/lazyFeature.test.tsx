import { act, render, screen } from "@testing-library/react";
import { useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";

type Module = typeof import("./lazyFeature");

// The module keeps its features and whether they were fetched for the page's life: each test
// takes a fresh copy.
let lazy: Module;
beforeEach(async () => {
  vi.resetModules();
  lazy = await import("./lazyFeature");
});

/** A load that answers when the test says so. */
function controlledLoad<P>() {
  let answer!: (component: (props: P) => React.ReactNode) => void;
  let refuse!: (error: Error) => void;
  const load = vi.fn(
    () =>
      new Promise<(props: P) => React.ReactNode>((resolve, reject) => {
        answer = resolve;
        refuse = reject;
      }),
  );
  return {
    load,
    answer: (c: (props: P) => React.ReactNode) => answer(c),
    refuse: (e: Error) => refuse(e),
  };
}

function Counter({ label }: { label: string }) {
  const [count, setCount] = useState(0);
  return (
    <button type="button" onClick={() => setCount(count + 1)}>
      {label} {count}
    </button>
  );
}

describe("lazyFeature", () => {
  it("draws nothing in its place until loaded, keeping the rest of the frame, then the feature", async () => {
    const { load, answer } = controlledLoad<{ label: string }>();
    const Feature = lazy.lazyFeature(load);
    render(
      <div>
        <p>frame</p>
        <Feature label="board" />
      </div>,
    );
    expect(screen.getByText("frame")).toBeTruthy();
    expect(screen.queryByRole("button")).toBeNull();
    await act(async () => answer(Counter));
    expect((await screen.findByRole("button")).textContent).toBe("board 0");
    expect(load).toHaveBeenCalledTimes(1);
  });

  it("draws a preloaded feature in its first render and keeps its state over later renders", async () => {
    const { load, answer } = controlledLoad<{ label: string }>();
    const Feature = lazy.lazyFeature(load);
    lazy.preloadFeatures();
    await act(async () => answer(Counter));
    const { rerender } = render(<Feature label="cards" />);
    // No Suspense fallback in between: the feature is on the page as the render returns.
    const button = screen.getByRole("button");
    act(() => button.click());
    rerender(<Feature label="cards again" />);
    expect(screen.getByRole("button")).toBe(button);
    expect(button.textContent).toBe("cards again 1");
  });

  it("keeps the state of a feature drawn before it was loaded once the load lands", async () => {
    const { load, answer } = controlledLoad<{ label: string }>();
    const Feature = lazy.lazyFeature(load);
    const { rerender } = render(<Feature label="view" />);
    await act(async () => answer(Counter));
    const button = await screen.findByRole("button");
    act(() => button.click());
    rerender(<Feature label="view" />);
    expect(screen.getByRole("button")).toBe(button);
    expect(button.textContent).toBe("view 1");
  });

  it("fetches a feature whose preload failed again when it is first drawn", async () => {
    const first = controlledLoad<{ label: string }>();
    let attempt = 0;
    const second = controlledLoad<{ label: string }>();
    const Feature = lazy.lazyFeature(() => (attempt++ === 0 ? first.load() : second.load()));
    lazy.preloadFeatures();
    await act(async () => first.refuse(new Error("chunk missing")));
    render(<Feature label="dialog" />);
    await act(async () => second.answer(Counter));
    expect((await screen.findByRole("button")).textContent).toBe("dialog 0");
    expect(attempt).toBe(2);
  });
});
