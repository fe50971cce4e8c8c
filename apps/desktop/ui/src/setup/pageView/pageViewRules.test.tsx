import { fireEvent, render } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { spreadColumnEnd } from "./PageSpread";
import { clampSplitRatio, ratioForKey, SplitDivider } from "./SplitDivider";
import { addWheelDistance } from "./useWheelZoom";

describe("spread columns", () => {
  it.each([
    [1, 0, 0],
    [5, 0, 4],
    [5, 1, 3],
    [4, 0, 2],
    [4, 1, 3],
  ])("with %i pages the column from page index %i ends at %i", (count, first, end) => {
    expect(spreadColumnEnd(first, count)).toBe(end);
  });
});

describe("wheel zoom", () => {
  const run = (deltas: number[]) => {
    let sum = 0;
    return deltas.map((delta) => {
      const added = addWheelDistance(sum, delta);
      sum = added.sum;
      return added.step;
    });
  };

  it("steps in on the third -40 and restarts the sum when the direction turns", () => {
    expect(run([-40, -40, -40])).toEqual([0, 0, 1]);
    expect(run([-40, -40, 40, -40, -40, -40])).toEqual([0, 0, 0, 0, 0, 1]);
    expect(run([120, 100])).toEqual([-1, -1]);
  });
});

describe("SplitDivider", () => {
  it.each([
    ["vertical", "ArrowRight", false, 0.52],
    ["vertical", "ArrowLeft", true, 0.4],
    ["horizontal", "ArrowDown", false, 0.52],
    ["horizontal", "ArrowRight", false, null],
    ["vertical", "Home", false, 0.2],
    ["vertical", "End", false, 0.8],
    ["vertical", "a", false, null],
  ] as const)("%s divider: %s (Shift %s) gives %s", (direction, key, shift, ratio) => {
    const next = ratioForKey(direction, 0.5, key, shift);
    if (ratio === null) expect(next).toBeNull();
    else expect(next).toBeCloseTo(ratio, 10);
  });

  it("keeps the ratio within 0.2 to 0.8 and shares evenly on a double-click", () => {
    expect([clampSplitRatio(-3), clampSplitRatio(0.5), clampSplitRatio(9)]).toEqual([
      0.2, 0.5, 0.8,
    ]);
    const onRatio = vi.fn();
    const { getByRole } = render(
      <SplitDivider direction="vertical" ratio={0.79} onRatio={onRatio} />,
    );
    const divider = getByRole("separator", { name: "Resize the panes" });
    expect(divider.getAttribute("aria-valuenow")).toBe("79");
    fireEvent.keyDown(divider, { key: "ArrowRight", shiftKey: true });
    fireEvent.doubleClick(divider);
    expect(onRatio.mock.calls).toEqual([[0.8], [0.5]]);
  });
});
