/**
 * What goes in a structure step: a panel under the step's header band with its place in the
 * template, its name, what belongs there and a question, and a button adding a beat to it.
 */

import { useEffect, useRef } from "react";
import { DialogActions, DialogButton } from "../kit/DialogActions";
import type { BeatGroup } from "../model/document";
import { structureStepInfo } from "./model/structureRefs";
import { screenPointOf, type BoardView } from "./boardView";

interface StepInfoPopoverProps {
  group: BeatGroup;
  view: BoardView;
  onAddBeat: () => void;
  onClose: () => void;
}

export function StepInfoPopover({ group, view, onAddBeat, onClose }: StepInfoPopoverProps) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const onPress = (e: PointerEvent) => {
      const target = e.target as Element;
      if (ref.current?.contains(target) || target.closest?.("[data-board-button]")) return;
      onClose();
    };
    const onKey = (e: KeyboardEvent) => {
      if (e.key === "Escape") onClose();
    };
    window.addEventListener("pointerdown", onPress, true);
    window.addEventListener("keydown", onKey);
    return () => {
      window.removeEventListener("pointerdown", onPress, true);
      window.removeEventListener("keydown", onKey);
    };
  }, [onClose]);
  const info = structureStepInfo(group);
  if (!info) return null;
  const at = screenPointOf(view, { x: group.x, y: group.y + 48 });
  const { template, step, index } = info;
  return (
    <div
      ref={ref}
      className="step-popover"
      data-board-overlay=""
      role="dialog"
      aria-label={step.name}
      style={{ left: at.x, top: at.y }}
    >
      <p className="step-popover__place">
        {template.name} · step {index + 1} of {template.steps.length}
        {step.when ? ` · ${step.when}` : ""}
      </p>
      <h3>{step.name}</h3>
      <p>{step.about}</p>
      <p className="step-popover__ask">{step.ask}</p>
      <DialogActions>
        <DialogButton variant="primary" onClick={onAddBeat}>
          Add a beat
        </DialogButton>
        <DialogButton onClick={onClose}>Close</DialogButton>
      </DialogActions>
    </div>
  );
}
