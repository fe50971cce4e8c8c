// A page that shows the shared components on their own for the browser tests. The scenario is
// chosen by the URL's hash; what the components report lands in window.kitLog.
import { useState } from "react";
import { createRoot } from "react-dom/client";
import "../../../src/styles/index.css";
import { boardIconPaths } from "../../../src/icons/boardIcons";
import { BoardIcon, RibbonIcon } from "../../../src/icons/icons";
import { ribbonIconPaths } from "../../../src/icons/ribbonIcons";
import { ColorSwatchPicker } from "../../../src/kit/ColorSwatchPicker";
import { ContextMenu } from "../../../src/kit/ContextMenu";
import { Dialog } from "../../../src/kit/Dialog";
import { InspectorAction, InspectorField } from "../../../src/kit/InspectorField";
import { TokenSuggestInput } from "../../../src/kit/TokenSuggestInput";

window.kitLog = [];
const log = (entry) => window.kitLog.push(entry);
const params = new URLSearchParams(location.hash.slice(1));

function leaf(label) {
  return { type: "item", label, onSelect: () => log(`select ${label}`) };
}

const menuEntries = [
  {
    type: "item",
    label: "Arrange",
    icon: "grid",
    children: [
      {
        type: "item",
        label: "Align",
        children: [leaf("Align Left"), leaf("Align Right")],
      },
      leaf("Distribute"),
    ],
  },
  { type: "separator" },
  { type: "label", text: "Beat" },
  {
    type: "item",
    label: "Duplicate",
    icon: "duplicate",
    shortcut: "Ctrl/⌘ D",
    onSelect: () => log("select Duplicate"),
  },
  { type: "item", label: "Show Grid", checked: true, onSelect: () => log("select Show Grid") },
  { type: "colors", label: "Colour", value: "teal", onPick: (color) => log(`pick ${color}`) },
  {
    type: "item",
    label: "Delete Beat",
    icon: "trash",
    danger: true,
    onSelect: () => log("select Delete Beat"),
  },
];

function MenuScenario() {
  const [open, setOpen] = useState(true);
  const x = Number(params.get("x") ?? 40);
  const y = Number(params.get("y") ?? 40);
  return open ? (
    <ContextMenu
      x={x}
      y={y}
      label="Beat menu"
      entries={menuEntries}
      onClose={() => {
        log("close");
        setOpen(false);
      }}
    />
  ) : null;
}

function DialogScenario() {
  const [open, setOpen] = useState(true);
  const [tokens, setTokens] = useState([]);
  const [text, setText] = useState("");
  const [color, setColor] = useState("teal");
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Open dialog
      </button>
      {open && (
        <Dialog
          title="Beat details"
          onClose={() => {
            log("close");
            setOpen(false);
          }}
        >
          <InspectorField label="Characters">
            <TokenSuggestInput
              label="Add character"
              value={text}
              suggestions={["Rain", "Train", "Brain", "Ray", "Rachel"]}
              onChange={setText}
              onAccept={(token) => {
                setTokens([...tokens, token]);
                setText("");
              }}
            />
          </InspectorField>
          <p>{tokens.join(", ")}</p>
          <InspectorField label="Colour">
            <ColorSwatchPicker label="Beat colour" value={color} onChange={setColor} />
          </InspectorField>
          <div className="dialog-actions">
            <InspectorAction icon="trash" label="Delete" danger onClick={() => log("delete")} />
            <button type="button" className="dialog-button">
              Cancel
            </button>
            <button type="button" className="dialog-button dialog-button--primary">
              Save
            </button>
          </div>
        </Dialog>
      )}
    </>
  );
}

function IconScenario() {
  const cell = { display: "inline-grid", placeItems: "center", width: 64, fontSize: 9, margin: 4 };
  return (
    <div style={{ height: "100%", overflow: "auto", padding: 12, background: "var(--surface)" }}>
      {[
        ["ribbon", ribbonIconPaths, RibbonIcon],
        ["board", boardIconPaths, BoardIcon],
      ].map(([set, table, Icon]) => (
        <section key={set} data-set={set}>
          {Object.keys(table).map((name) => (
            <span key={name} style={cell} data-icon={name}>
              <Icon name={name} size={28} />
              {name}
            </span>
          ))}
        </section>
      ))}
    </div>
  );
}

// A fixed menu width, for placement checks that must not depend on the fonts installed.
if (params.has("width")) {
  const style = document.createElement("style");
  style.textContent = `.board-context-menu { width: ${Number(params.get("width"))}px; }`;
  document.head.append(style);
}

const scenarios = { menu: MenuScenario, dialog: DialogScenario, icons: IconScenario };
const Scenario = scenarios[params.get("scenario") ?? "menu"];
// The scenario shows once the interface face has loaded, as it has in the application by the time
// a writer opens anything: a menu measured in the fallback face would be placed for another size.
document.fonts
  .load('12px "Inter Variable"')
  .finally(() => createRoot(document.getElementById("root")).render(<Scenario />));
