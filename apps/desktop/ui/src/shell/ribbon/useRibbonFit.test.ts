import { describe, expect, it, vi } from "vitest";
import { RibbonFolds } from "./useRibbonFit";

describe("settling a change of the folded groups", () => {
  it("measures again once every group that changed is laid out, even over several commits", () => {
    const folds = new RibbonFolds();
    const shown = new Set<string>();
    folds.laidOut = (label, folded) => shown.has(label) === folded;
    folds.refit = vi.fn();
    folds.set("insert", new Set(["Dialogue", "Other"]));

    shown.add("Dialogue");
    folds.settle();
    expect(folds.refit).not.toHaveBeenCalled();
    shown.add("Other");
    folds.settle();
    folds.settle();
    expect(folds.refit).toHaveBeenCalledTimes(1);
  });

  it("leaves a change to the observer when every group was measured as it now is", () => {
    const folds = new RibbonFolds();
    folds.measured = () => true;
    folds.refit = vi.fn();
    folds.set("insert", new Set(["Page"]));
    folds.settle();
    expect(folds.refit).not.toHaveBeenCalled();
  });
});
