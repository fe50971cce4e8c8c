/**
 * The "Page goal" section of a beat's details: the beat's place on the outline under the board,
 * its layer and the pages it is planned to fill.
 */

import { useEffect, useState } from "react";
import { InspectorAction, InspectorField } from "../kit/InspectorField";
import { goalLengthText, type BeatOutlineChange, type BeatOutlinePlace } from "./boardTexts";
import { roundToEighths } from "../model/pageSpans";

interface PageNumberFieldProps {
  label: string;
  value: number;
  min: number;
  onChange: (value: number) => void;
}

/** A number field taking a finite value, rounded to eighths, at least `min`, once it is left. */
function PageNumberField({ label, value, min, onChange }: PageNumberFieldProps) {
  const [text, setText] = useState(String(value));
  useEffect(() => setText(String(value)), [value]);
  const take = () => {
    const typed = text.trim() === "" ? NaN : roundToEighths(Number(text));
    if (Number.isFinite(typed) && typed >= min && typed !== value) onChange(typed);
    else setText(String(value));
  };
  return (
    <label className="page-number-field">
      {label}
      <input
        type="number"
        min={min}
        step={0.125}
        value={text}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter") {
            e.preventDefault();
            take();
          }
        }}
        onBlur={take}
      />
    </label>
  );
}

interface PageGoalSectionProps {
  beatId: string;
  place: BeatOutlinePlace | undefined;
  layers: readonly string[];
  onChange: (beatId: string, change: BeatOutlineChange) => void;
}

export function PageGoalSection({ beatId, place, layers, onChange }: PageGoalSectionProps) {
  if (!place) {
    return (
      <InspectorField label="Page goal">
        <p className="board-inspector__note">
          Not on the outline. Drag the beat onto the outline under the board to plan the pages it
          fills.
        </p>
        <InspectorAction
          icon="plus"
          label="Put on the outline"
          onClick={() => onChange(beatId, "add")}
        />
      </InspectorField>
    );
  }
  const { goal } = place;
  const length = goal ? goalLengthText(goal, place.written) : null;
  return (
    <InspectorField label="Page goal">
      <label className="page-number-field">
        Layer
        <select
          value={place.level}
          onChange={(e) => onChange(beatId, { level: Number(e.target.value) })}
        >
          {layers.map((name, i) => (
            <option key={i} value={i + 1}>
              {name}
            </option>
          ))}
        </select>
      </label>
      {goal ? (
        <>
          <div className="page-goal__pages">
            <PageNumberField
              label="From page"
              value={goal.from}
              min={1}
              onChange={(v) =>
                onChange(beatId, { goal: { from: v, to: Math.max(goal.to, v + 0.125) } })
              }
            />
            <PageNumberField
              label="To page"
              value={Math.max(Math.floor(goal.from), Math.ceil(goal.to) - 1)}
              min={Math.floor(goal.from)}
              onChange={(v) =>
                onChange(beatId, {
                  goal: { from: goal.from, to: Math.max(goal.from + 0.125, v + 1) },
                })
              }
            />
          </div>
          <p className={length?.over ? "page-goal__length is-over" : "page-goal__length"}>
            {length?.text}
          </p>
        </>
      ) : (
        <p className="board-inspector__note">
          On the outline without a page goal. Drag its ends on the outline to give it one.
        </p>
      )}
      <InspectorAction
        icon="trash"
        label="Take off the outline"
        onClick={() => onChange(beatId, "remove")}
      />
    </InspectorField>
  );
}
