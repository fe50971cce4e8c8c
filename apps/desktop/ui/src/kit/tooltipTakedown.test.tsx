import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ContextMenu } from "./ContextMenu";
import { watchTooltipControls, whenTooltipMustGo } from "./tooltipTakedown";

// A screen whose titled button goes when it is pressed, beside a counter that changes without
// taking anything away.
function Screen() {
  const [home, setHome] = useState(true);
  const [count, setCount] = useState(0);
  return (
    <main>
      {home && (
        <button type="button" title="Open a sample" onClick={() => setHome(false)}>
          Samples
        </button>
      )}
      <button type="button" title="Count" onClick={() => setCount(count + 1)}>
        {count}
      </button>
      <p>{count % 2 === 0 ? <span>even</span> : <b>odd</b>}</p>
    </main>
  );
}

/** Lets the mutation observers report. */
const settled = () => new Promise((done) => setTimeout(done, 0));

describe("taking down a tooltip", () => {
  const takeDown = vi.fn();
  let stop = () => {};
  beforeEach(() => {
    takeDown.mockClear();
    whenTooltipMustGo(takeDown);
    stop = watchTooltipControls();
  });
  afterEach(() => {
    stop();
    whenTooltipMustGo(() => {});
  });

  it("happens once when the control under the pointer goes away", async () => {
    render(<Screen />);
    const samples = screen.getByRole("button", { name: "Samples" });
    fireEvent.mouseOver(samples);
    fireEvent.click(samples);
    await settled();
    expect(takeDown).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole("button", { name: "0" }));
    await settled();
    expect(takeDown).toHaveBeenCalledTimes(1);
  });

  it("does not happen while the control under the pointer stays, whatever else changes", async () => {
    render(<Screen />);
    const counter = screen.getByRole("button", { name: "0" });
    fireEvent.mouseOver(counter);
    fireEvent.click(counter);
    fireEvent.click(counter);
    await settled();
    expect(takeDown).not.toHaveBeenCalled();
    // The pointer moved off to a part without a tooltip: the titled control going is no matter.
    fireEvent.mouseOver(screen.getByText("even"));
    fireEvent.click(screen.getByRole("button", { name: "Samples" }));
    await settled();
    expect(takeDown).not.toHaveBeenCalled();
  });

  it("happens when a menu opens", () => {
    render(
      <ContextMenu
        x={10}
        y={10}
        label="Beat"
        entries={[{ type: "item", label: "Delete Beat", onSelect: () => {} }]}
        onClose={() => {}}
      />,
    );
    expect(takeDown).toHaveBeenCalledTimes(1);
  });
});
