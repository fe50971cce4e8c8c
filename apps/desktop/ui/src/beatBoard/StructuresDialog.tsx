/**
 * The "Story Structures" dialog: the templates by category on the left, the chosen one's
 * summary, preview and steps on the right, and "Add to Board", which remembers the choice.
 */

import { useState } from "react";
import { BoardIcon } from "../icons/icons";
import { Dialog } from "../kit/Dialog";
import { DialogActions } from "../kit/DialogActions";
import {
  findStructure,
  structureCategories,
  structureTemplates,
  type StructureTemplate,
} from "./model/templates";
import { boardStructureKey, type BoardStorage } from "./boardPrefs";
import { StructurePreview } from "./StructurePreview";

interface StructuresDialogProps {
  storage: BoardStorage;
  onAdd: (template: StructureTemplate) => void;
  onClose: () => void;
}

/** "{n} steps", or "{n} rows" for the lanes layout. */
function stepCountText(template: StructureTemplate): string {
  return `${template.steps.length} ${template.layout === "lanes" ? "rows" : "steps"}`;
}

export function StructuresDialog({ storage, onAdd, onClose }: StructuresDialogProps) {
  const [chosen, setChosen] = useState<StructureTemplate>(
    () => findStructure(storage.read(boardStructureKey) ?? "") ?? structureTemplates[0]!,
  );
  return (
    <Dialog title="Story Structures" wide className="structures-dialog" onClose={onClose}>
      <div className="structures-dialog__columns">
        <div className="structures-dialog__list" role="group" aria-label="Structures">
          {structureCategories.map((category) => (
            <div key={category}>
              <h3>{category}</h3>
              {structureTemplates
                .filter((t) => t.category === category)
                .map((t) => (
                  <button
                    key={t.id}
                    type="button"
                    aria-pressed={t.id === chosen.id}
                    onClick={() => setChosen(t)}
                    onDoubleClick={() => onAdd(t)}
                  >
                    <span>{t.name}</span>
                    <span className="structures-dialog__count">{stepCountText(t)}</span>
                  </button>
                ))}
            </div>
          ))}
        </div>
        <div className="structures-dialog__detail">
          <h3>{chosen.name}</h3>
          {chosen.credit && <p className="dialog-hint">{chosen.credit}</p>}
          <p>{chosen.summary}</p>
          <StructurePreview template={chosen} />
          <ol className="structures-dialog__steps">
            {chosen.steps.map((step) => (
              <li key={step.id}>
                <strong>{step.name}</strong>
                {step.when && ` · ${step.when}`}
                <div>{step.about}</div>
              </li>
            ))}
          </ol>
        </div>
      </div>
      <p className="dialog-hint">
        Each step is a group on the board. Click + on a step to add a beat to it; the step grows to
        fit. Click{" "}
        <span role="img" aria-label="ⓘ" className="dialog-hint__icon">
          <BoardIcon name="info" size={13} />
        </span>{" "}
        for what belongs there.
      </p>
      <DialogActions
        cancel={{ onClick: onClose }}
        primary={{
          label: "Add to Board",
          onClick: () => {
            storage.write(boardStructureKey, chosen.id);
            onAdd(chosen);
          },
        }}
      />
    </Dialog>
  );
}
