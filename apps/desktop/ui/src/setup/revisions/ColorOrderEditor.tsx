// The production's own colour order: named entries with a text and a paper colour, used in turn
// to name new passes. Every change hands back a new list.

import type { RevisionColor } from "../../model/settings";

interface ColorOrderEditorProps {
  order: readonly RevisionColor[];
  onChange: (order: RevisionColor[]) => void;
}

export function ColorOrderEditor({ order, onChange }: ColorOrderEditorProps) {
  const edit = (index: number, change: Partial<RevisionColor>) =>
    onChange(order.map((entry, i) => (i === index ? { ...entry, ...change } : entry)));
  return (
    <fieldset className="revisions-dialog__group">
      <legend>This production's order</legend>
      {order.length === 0 && (
        <p className="revisions-dialog__empty">
          Until you add colours, the industry order is used.
        </p>
      )}
      {order.map((entry, index) => {
        const position = index + 1;
        return (
          <div key={index} className="revisions-dialog__order-row">
            <span>{position}.</span>
            <input
              type="text"
              aria-label={`Pass ${position} name`}
              value={entry.name}
              onChange={(event) => edit(index, { name: event.target.value })}
            />
            <input
              type="color"
              className="revisions-dialog__color"
              aria-label={`Pass ${position} text colour`}
              value={entry.color}
              onChange={(event) => edit(index, { color: event.target.value.toLowerCase() })}
            />
            <input
              type="color"
              className="revisions-dialog__color"
              aria-label={`Pass ${position} paper colour`}
              value={entry.page_color}
              onChange={(event) => edit(index, { page_color: event.target.value.toLowerCase() })}
            />
            <button
              type="button"
              className="revisions-link"
              onClick={() => onChange(order.filter((_, i) => i !== index))}
            >
              Remove
            </button>
          </div>
        );
      })}
      <button
        type="button"
        className="dialog-button"
        onClick={() =>
          onChange([
            ...order,
            { name: `Colour ${order.length + 1} Rev.`, color: "#2563c9", page_color: "#c6edfe" },
          ])
        }
      >
        Add a colour
      </button>
    </fieldset>
  );
}
