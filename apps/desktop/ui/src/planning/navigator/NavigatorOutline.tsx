// The Navigator's Outline tab: the list of outline items, each with its facts line (layer, beat,
// written pages, goal and scenes).

import { useEffect, useRef, useState } from "react";
import type { OutlineItemChanges } from "../../editor/outline/outlineCommands";
import type { OutlineItem } from "../../model/document";
import { formatPageSpan } from "../../model/pageSpans";
import { ColorSwatchRow } from "./ColorSwatchRow";
import { InlineTextField } from "./InlineTextField";
import type { OutlinePageMap, OutlineRow } from "../outline/outlinePageMap";
import {
  isValidOutlineLevel,
  outlineColorCss,
  outlineItemColor,
  outlineItemTitle,
  type OutlineBeatLookup,
} from "../outline/outlinePlacement";
import { eighthsText } from "../../pagination/sceneHeading";

/** Props of `NavigatorOutline`. */
export interface NavigatorOutlineProps {
  outline: OutlinePageMap | null;
  layers: readonly string[];
  beats: OutlineBeatLookup;
  caretElement: number;
  /** An item to bring into view; cleared through `onFocused`. */
  focusItemId: string | null;
  onFocused: () => void;
  flags: boolean;
  bar: boolean;
  onFlags: (on: boolean) => void;
  onBar: (on: boolean) => void;
  onAddItem: (level: number) => void;
  onRenameItem: (item: OutlineItem, title: string) => void;
  onUpdateItem: (id: string, changes: OutlineItemChanges) => void;
  onStartHere: (id: string) => void;
  onDeleteItem: (id: string) => void;
  onJumpElement: (index: number) => void;
}

/** The facts line under an item: layer, beat, written pages, goal and scenes. */
function outlineFacts(row: OutlineRow, layer: string, hasBeat: boolean): string {
  let text = layer;
  if (hasBeat) text += " · beat";
  if (!row.planned) {
    const pages =
      row.firstPage === row.lastPage
        ? `p. ${row.firstPage}`
        : `pp. ${row.firstPage}–${row.lastPage}`;
    text += ` · ${pages} · ${eighthsText(row.eighths)} pp.`;
  }
  if (row.item.goal) text += ` · goal ${formatPageSpan(row.item.goal)}`;
  if (row.scenes > 0) text += ` · ${row.scenes} ${row.scenes === 1 ? "scene" : "scenes"}`;
  return text;
}

/** The Navigator's list of outline items. */
const noRows: OutlineRow[] = [];

export function NavigatorOutline(props: NavigatorOutlineProps) {
  const { outline, layers, beats } = props;
  const rows = outline?.rows ?? noRows;
  const [openId, setOpenId] = useState<string | null>(null);
  const [colorRow, setColorRow] = useState<string | null>(null);
  const titleFields = useRef(new Map<string, HTMLInputElement | HTMLTextAreaElement>());
  const onFocused = useRef(props.onFocused);
  onFocused.current = props.onFocused;

  const { focusItemId } = props;
  useEffect(() => {
    if (!focusItemId) return;
    const field = titleFields.current.get(focusItemId);
    if (!field) return;
    setOpenId(focusItemId);
    field.scrollIntoView?.({ block: "nearest" });
    field.focus();
    field.select();
    onFocused.current();
  }, [focusItemId, rows]);

  return (
    <div className="navigator-outline">
      <div className="navigator__add" role="group" aria-label="Add an outline item at the cursor">
        {layers.map((name, i) => (
          <button
            key={i}
            type="button"
            title={`Add an item to ${name} starting at the cursor's line`}
            onClick={() => props.onAddItem(i + 1)}
          >
            + {name}
          </button>
        ))}
      </div>
      <div className="navigator__switches" role="group" aria-label="Show the outline">
        <label title="Show each item as a flag above its first line. Flags are never printed">
          <input
            type="checkbox"
            checked={props.flags}
            onChange={(event) => props.onFlags(event.target.checked)}
          />
          Flags in the script
        </label>
        <label title="Show the outline editor across the top of the script: layers, page ruler and scenes">
          <input
            type="checkbox"
            checked={props.bar}
            onChange={(event) => props.onBar(event.target.checked)}
          />
          Outline editor
        </label>
      </div>
      {rows.length === 0 ? (
        <p className="navigator__empty">
          Outline your story in layers (rename them, or add more, in the outline editor). Put the
          cursor on the line where a part begins and add an item above; it runs until the next item
          of the same level. Outline items are never printed and never move page breaks.
        </p>
      ) : (
        <ol className="navigator__list">
          {rows.map((row) => {
            const { item } = row;
            const title = outlineItemTitle(item, beats);
            const layer = layers[item.level - 1];
            const beat = item.beat_id ? beats(item.beat_id) : undefined;
            const current = props.caretElement >= row.start && props.caretElement < row.end;
            const open = openId === item.id;
            const classes = ["navigator-item", current && "is-current", open && "is-open"];
            return (
              <li
                key={item.id}
                className={classes.filter(Boolean).join(" ")}
                style={{
                  marginInlineStart: `${16 * Math.max(0, item.level - 1)}px`,
                  ["--navigator-item-color" as string]: outlineColorCss(
                    outlineItemColor(item, beats),
                  ),
                }}
                onFocus={() => setOpenId(item.id)}
              >
                <div className="navigator-item__head">
                  <button
                    type="button"
                    className="navigator-item__color"
                    title="Colour"
                    aria-label={`Colour of ${title || "this item"}`}
                    onClick={() => setColorRow(colorRow === item.id ? null : item.id)}
                  />
                  <InlineTextField
                    className="navigator-item__title"
                    value={title}
                    placeholder="Untitled"
                    label={`${layer ?? "Outline"} title`}
                    inputRef={(field) => {
                      if (field) titleFields.current.set(item.id, field);
                      else titleFields.current.delete(item.id);
                    }}
                    onCommit={(text) => props.onRenameItem(item, text)}
                  />
                  <button
                    type="button"
                    className="navigator-item__go"
                    title="Go to its first line"
                    aria-label="Go to its first line"
                    onClick={() => props.onJumpElement(row.start)}
                  >
                    →
                  </button>
                </div>
                {colorRow === item.id && (
                  <ColorSwatchRow
                    value={item.color}
                    defaultLabel={beat ? "The beat's colour" : "The layer's colour"}
                    onPick={(color) => {
                      props.onUpdateItem(item.id, { color: color ?? "" });
                      setColorRow(null);
                    }}
                  />
                )}
                <p className="navigator-item__facts">
                  {outlineFacts(row, layer ?? "", beat !== undefined)}
                </p>
                {open && (
                  <div className="navigator-item__details">
                    <InlineTextField
                      multiline
                      value={item.summary ?? ""}
                      placeholder="What happens here…"
                      label="Summary"
                      onCommit={(summary) => props.onUpdateItem(item.id, { summary })}
                    />
                    <div className="navigator-item__actions">
                      <button
                        type="button"
                        title="Move it to the layer above"
                        disabled={!isValidOutlineLevel(item.level - 1, layers.length)}
                        onClick={() => props.onUpdateItem(item.id, { level: item.level - 1 })}
                      >
                        ← {layers[item.level - 2] ?? "Above"}
                      </button>
                      <button
                        type="button"
                        title="Move it to the layer below"
                        disabled={!isValidOutlineLevel(item.level + 1, layers.length)}
                        onClick={() => props.onUpdateItem(item.id, { level: item.level + 1 })}
                      >
                        {layers[item.level] ?? "Below"} →
                      </button>
                      <button
                        type="button"
                        title="Start it at the cursor's line instead"
                        onClick={() => props.onStartHere(item.id)}
                      >
                        Start here
                      </button>
                      <button
                        type="button"
                        className="is-danger"
                        title="Delete this outline item (the script is not changed)"
                        onClick={() => props.onDeleteItem(item.id)}
                      >
                        Delete
                      </button>
                    </div>
                  </div>
                )}
              </li>
            );
          })}
        </ol>
      )}
    </div>
  );
}
