import { useMemo } from "react";
import { Dialog } from "../../kit/Dialog";
import type { ScreenplayElement } from "../../model/document";
import { elementTypeLabels, elementTypes } from "../../model/elementTypes";
import { scriptStatistics } from "./scriptStatistics";
import { ShortcutTable } from "./ShortcutTable";

/** The Script statistics dialog over the document's elements. */
export function StatisticsDialog({
  elements,
  onClose,
}: {
  elements: readonly ScreenplayElement[];
  onClose: () => void;
}) {
  const stats = useMemo(() => scriptStatistics(elements), [elements]);
  const number = (value: number) => value.toLocaleString();
  const tiles: [string, number][] = [
    ["Words", stats.words],
    ["Scenes", stats.scenes],
    ["Speaking characters", stats.characters.length],
    ["Elements", stats.elements],
  ];
  const count = (value: number) => <span className="numeric">{number(value)}</span>;
  return (
    <Dialog title="Script statistics" wide onClose={onClose}>
      <div className="stat-tiles">
        {tiles.map(([label, value]) => (
          <div key={label} className="stat-tile">
            <span className="stat-tile__value">{number(value)}</span>
            <span className="stat-tile__label">{label}</span>
          </div>
        ))}
      </div>
      <div className="shortcut-columns">
        <ShortcutTable
          caption="Elements by type"
          rows={elementTypes.map((type) => ({
            label: elementTypeLabels[type],
            value: count(stats.elementCounts[type]),
          }))}
        />
        <ShortcutTable
          caption="Characters by dialogue cues"
          rows={
            stats.characters.length === 0
              ? [{ label: "No character cues yet.", value: null, muted: true }]
              : stats.characters.map((entry) => ({ label: entry.name, value: count(entry.cues) }))
          }
        />
      </div>
    </Dialog>
  );
}
