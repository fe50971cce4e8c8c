// The outline editor on a page of its own for the browser tests, over a laid-out script made up
// from the hash: `end` (the script's end position), `target` (target pages), `layers` (how many)
// and `items` (JSON list of {id, level, title, from, to, goal?}). What the editor asks of its
// host is logged on window.outlineTest.log; layers are added and deleted at once.
import { useState } from "react";
import { createRoot } from "react-dom/client";
import "../../../src/styles/index.css";
import type { OutlineItem, PageGoal } from "../../../src/model/document";
import { OutlineLanes } from "../../../src/planning/outline/OutlineLanes";
import type { OutlinePageMap, OutlineRow } from "../../../src/planning/outline/outlinePageMap";

interface OutlineEntry {
  id: string;
  level: number;
  title: string;
  from: number;
  to: number;
  goal?: PageGoal;
}

const params = new URLSearchParams(location.hash.slice(1));
const endPage = Number(params.get("end") ?? 12);
const target = Number(params.get("target") ?? 30);
const entries = JSON.parse(params.get("items") ?? "[]") as OutlineEntry[];
const log: string[] = [];
(window as unknown as { outlineTest: { log: string[] } }).outlineTest = { log };

const rows: OutlineRow[] = entries.map((entry) => ({
  item: {
    id: entry.id,
    level: entry.level,
    title: entry.title,
    element_id: "e0",
    ...(entry.goal ? { goal: entry.goal } : {}),
  } as OutlineItem,
  start: 0,
  end: 1,
  firstPage: Math.floor(entry.from),
  lastPage: Math.max(Math.floor(entry.from), Math.ceil(entry.to) - 1),
  eighths: Math.round((entry.to - entry.from) * 8),
  scenes: 0,
  from: entry.from,
  to: entry.to,
  planned: entry.goal !== undefined && entry.goal.from >= endPage - 1 / 16,
}));
const layout: OutlinePageMap = {
  rows,
  scenes: [
    {
      id: "s1",
      index: 0,
      end: 1,
      heading: "INT. KITCHEN - DAY",
      preview: "",
      from: 1,
      to: endPage,
    },
  ],
  pageCount: Math.ceil(endPage - 1),
  endPage,
  pageOf: () => 1,
  startNear: () => 0,
  endNear: () => 0,
};

function Host() {
  const [layers, setLayers] = useState(() =>
    Array.from({ length: Number(params.get("layers") ?? 2) }, (_, i) => `Layer ${i + 1}`),
  );
  return (
    <div style={{ width: "100vw" }}>
      <OutlineLanes
        layout={layout}
        layers={layers}
        beats={() => undefined}
        caretElement={0}
        targetPages={target}
        onTargetLength={() => log.push("target")}
        onAddItem={(level, page) => {
          log.push(`add ${level} ${page}`);
          return null;
        }}
        onPlaceItem={(id, place) =>
          log.push(`place ${id} ${place.level} ${place.from} ${place.to}`)
        }
        onRenameItem={(item, title) => log.push(`rename ${item.id} ${title}`)}
        onColorItem={() => undefined}
        onRemoveGoal={() => undefined}
        onUnlinkBeat={() => undefined}
        onDeleteItem={(id) => log.push(`delete ${id}`)}
        onAddLayer={() => setLayers((old) => [...old, `Layer ${old.length + 1}`])}
        onRenameLayer={() => undefined}
        onMoveLayer={() => undefined}
        onDeleteLayer={(level) => setLayers((old) => old.filter((_, i) => i !== level - 1))}
        onJumpElement={(index) => log.push(`jump ${index}`)}
        onActivateItem={(item) => log.push(`activate ${item.id}`)}
        onClose={() => log.push("close")}
      />
    </div>
  );
}

createRoot(document.getElementById("root")!).render(<Host />);
