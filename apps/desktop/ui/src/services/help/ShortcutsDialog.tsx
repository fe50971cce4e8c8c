import { Dialog } from "../../kit/Dialog";
import { elementTypeLabels, elementTypes } from "../../model/elementTypes";
import { elementShortcutLabel, listedShortcuts, shortcutLabel } from "../../kit/keyboardShortcuts";
import { ShortcutTable } from "./ShortcutTable";

/** The Keyboard shortcuts dialog: the general keys beside the keys of the script elements. */
export function ShortcutsDialog({ onClose }: { onClose: () => void }) {
  const cap = (keys: string) => <kbd className="key-cap">{keys}</kbd>;
  return (
    <Dialog title="Keyboard shortcuts" wide onClose={onClose}>
      {/* Focusable, so the long list scrolls by keys: it has no controls of its own. */}
      <div className="shortcut-columns" tabIndex={0}>
        <ShortcutTable
          caption="General"
          rows={listedShortcuts().map((row) => ({
            label: row.label,
            value: cap(shortcutLabel(row)),
          }))}
        />
        <ShortcutTable
          caption="Script elements"
          rows={elementTypes.map((type) => ({
            label: elementTypeLabels[type],
            value: cap(elementShortcutLabel(type)),
          }))}
        />
      </div>
    </Dialog>
  );
}
