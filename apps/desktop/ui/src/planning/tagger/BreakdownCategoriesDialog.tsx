// The Breakdown Categories dialog: the departments named, coloured, given their marks and ordered
// in a working copy, saved whole. Save takes only what the document validation accepts: at least
// one row, every name a one-line text and every colour "#rrggbb".

import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { builtinTagCategories } from "../../model/castList";
import { isHexColor } from "../../model/colors";
import type { TagCategory, TagItem, TagMarkShape } from "../../model/document";
import { trimWhiteSpace } from "../../model/unicodeText";
import { TagKey } from "./TaggerParts";

const marks: readonly [TagMarkShape, string][] = [
  ["highlight", "Highlight"],
  ["circle", "Circle"],
  ["asterisk", "Asterisk"],
  ["box", "Box"],
  ["underline", "Underline"],
];

interface BreakdownCategoriesDialogProps {
  /** A copy of the categories in force. */
  categories: readonly TagCategory[];
  items: readonly TagItem[];
  /** Receives the new list, names trimmed. */
  onSave: (categories: TagCategory[]) => void;
  onClose: () => void;
}

const controlCharacter = /[\u0000-\u001f\u007f-\u009f]/u;

/** True when the list may be saved: the names one-line texts, the colours "#rrggbb". */
function canSaveCategories(rows: readonly TagCategory[]): boolean {
  return (
    rows.length > 0 &&
    rows.every(
      (row) =>
        trimWhiteSpace(row.name) !== "" &&
        !controlCharacter.test(row.name) &&
        isHexColor(row.color),
    )
  );
}

/** The standard rows, then the working list's own rows that still have items. */
function restoredCategories(
  rows: readonly TagCategory[],
  items: readonly TagItem[],
): TagCategory[] {
  const standard = new Set(builtinTagCategories.map((row) => row.id));
  const used = new Set(items.map((item) => item.category));
  return [
    ...builtinTagCategories.map((row) => {
      const { mark, ...rest } = row;
      return mark === "highlight" ? { ...rest } : { ...rest, mark };
    }),
    ...rows.filter((row) => !standard.has(row.id) && used.has(row.id)),
  ];
}

export function BreakdownCategoriesDialog(props: BreakdownCategoriesDialogProps) {
  const [rows, setRows] = useState<TagCategory[]>(() =>
    props.categories.map((row) => ({ ...row })),
  );
  const change = (index: number, changes: Partial<TagCategory>) =>
    setRows((old) => old.map((row, i) => (i === index ? { ...row, ...changes } : row)));
  const move = (index: number, by: number) =>
    setRows((old) => {
      const next = old.slice();
      const [row] = next.splice(index, 1);
      next.splice(index + by, 0, row!);
      return next;
    });
  const countOf = (id: string) => props.items.filter((item) => item.category === id).length;
  return (
    <Dialog
      title="Breakdown Categories"
      wide
      className="tag-categories-dialog"
      onClose={props.onClose}
    >
      <p className="tag-categories__intro">
        Categories group what the script needs for each department. Each marks its tags in the
        script the way a paper breakdown does: highlighted in its colour, or circled, boxed,
        underlined or with an asterisk. The same key heads its box on the breakdown sheets.
      </p>
      <ol className="tag-categories">
        {rows.map((row, index) => {
          const count = countOf(row.id);
          return (
            <li key={row.id}>
              <input
                type="color"
                aria-label={`Colour of ${row.name}`}
                value={isHexColor(row.color) ? row.color.toLowerCase() : "#888888"}
                onChange={(event) => change(index, { color: event.target.value })}
              />
              <input
                aria-label="Category name"
                value={row.name}
                onChange={(event) => change(index, { name: event.target.value })}
              />
              <select
                aria-label={`How ${row.name} tags are marked`}
                value={row.mark ?? "highlight"}
                onChange={(event) => {
                  const mark = event.target.value as TagMarkShape;
                  const { mark: _old, ...rest } = row;
                  setRows((old) =>
                    old.map((entry, i) =>
                      i === index ? (mark === "highlight" ? rest : { ...rest, mark }) : entry,
                    ),
                  );
                }}
              >
                {marks.map(([mark, label]) => (
                  <option key={mark} value={mark}>
                    {label}
                  </option>
                ))}
              </select>
              <TagKey category={row} />
              <span className="tag-categories__count">
                {count === 0 ? "" : `${count} ${count === 1 ? "element" : "elements"}`}
              </span>
              <button
                type="button"
                aria-label={`Move ${row.name} up`}
                disabled={index === 0}
                onClick={() => move(index, -1)}
              >
                ↑
              </button>
              <button
                type="button"
                aria-label={`Move ${row.name} down`}
                disabled={index === rows.length - 1}
                onClick={() => move(index, 1)}
              >
                ↓
              </button>
              <button
                type="button"
                aria-label={`Remove ${row.name}`}
                title={count > 0 ? `Remove; its ${count} elements move to Miscellaneous` : "Remove"}
                disabled={rows.length === 1}
                onClick={() => setRows((old) => old.filter((_, i) => i !== index))}
              >
                ×
              </button>
            </li>
          );
        })}
      </ol>
      <DialogActions
        leading={
          <>
            <DialogButton
              onClick={() =>
                setRows((old) => [
                  ...old,
                  { id: crypto.randomUUID(), name: "New category", color: "#607d8b" },
                ])
              }
            >
              Add Category
            </DialogButton>
            <DialogButton onClick={() => setRows((old) => restoredCategories(old, props.items))}>
              Restore Standard
            </DialogButton>
          </>
        }
        spacer="tag-categories__gap"
        cancel={{ onClick: props.onClose }}
        primary={{
          label: "Save",
          disabled: !canSaveCategories(rows),
          onClick: () =>
            props.onSave(rows.map((row) => ({ ...row, name: trimWhiteSpace(row.name) }))),
        }}
      />
    </Dialog>
  );
}
