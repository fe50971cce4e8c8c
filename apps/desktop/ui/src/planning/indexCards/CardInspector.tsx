// The index cards' details panel: for one selected card, for several, or for the whole script
// when none is selected.

import { useEffect, useState, type KeyboardEvent, type RefObject } from "react";
import type { SceneChanges } from "../../editor/scenes/sceneCommands";
import { autocompleteQuery } from "../../editor/autocomplete/headings";
import { beatColorCss, beatColorLabels, beatColors, isBeatColor } from "../../kit/beatColors";
import { ColorSwatchPicker } from "../../kit/ColorSwatchPicker";
import { InspectorAction, InspectorField } from "../../kit/InspectorField";
import { modifierLabel, shortcutKeys } from "../../kit/keyboardShortcuts";
import { SuggestInput } from "../../kit/SuggestInput";
import { eighthsText, sceneNumberLabel } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";

/** Props of `CardInspector`. */
interface CardInspectorProps {
  cards: readonly SceneStats[];
  /** The selected cards, the current one last. */
  selected: readonly SceneStats[];
  /** The number of shown cards while a filter is active, else null. */
  showing: number | null;
  beatCounts: ReadonlyMap<string, number>;
  locations: readonly string[];
  headingRef: RefObject<HTMLInputElement | null>;
  synopsisRef: RefObject<HTMLTextAreaElement | null>;
  onUpdate: (ids: readonly string[], changes: SceneChanges) => void;
  onOpen: (id: string) => void;
  onNewAfter: (card: SceneStats) => void;
  onDelete: (card: SceneStats) => void;
  onShowBeats: (id: string) => void;
  onCharacter: (name: string) => void;
  onColor: (color: string) => void;
  onUndo: () => void;
  onRedo: () => void;
}

/** Ctrl/⌘ Z and Y in the inspector's fields undo and redo the script. */
function scriptUndoKeys(event: KeyboardEvent, props: CardInspectorProps): boolean {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return false;
  const key = event.key.toLowerCase();
  if (key !== "z" && key !== "y") return false;
  event.preventDefault();
  event.stopPropagation();
  if (key === "y" || event.shiftKey) props.onRedo();
  else props.onUndo();
  return true;
}

/** A field's text, kept while it is edited and taken from the card when another card shows. */
function useFieldText(id: string, value: string) {
  const [text, setText] = useState(value);
  const [editing, setEditing] = useState(false);
  // oxlint-disable-next-line react/exhaustive-deps -- the text is taken anew only for another card
  useEffect(() => setText(value), [id]);
  useEffect(() => {
    if (!editing) setText(value);
  }, [value, editing]);
  return { text, setText, setEditing };
}

/** The details panel of the index cards: one card, several, or the whole script. */
export function CardInspector(props: CardInspectorProps) {
  const { selected } = props;
  return (
    <aside className="card-inspector" aria-label="Scene details">
      {selected.length === 1 ? (
        <OneCard {...props} card={selected[0]!} />
      ) : selected.length > 1 ? (
        <SeveralCards {...props} />
      ) : (
        <Overview {...props} />
      )}
    </aside>
  );
}

function OneCard(props: CardInspectorProps & { card: SceneStats }) {
  const { card } = props;
  const heading = useFieldText(card.id, card.heading);
  const synopsis = useFieldText(card.id, card.synopsis);
  const beats = props.beatCounts.get(card.id) ?? 0;
  const update = (changes: SceneChanges) => props.onUpdate([card.id], changes);
  return (
    <>
      <h2 className="card-inspector__title">Scene {sceneNumberLabel(card)}</h2>
      <p className="card-inspector__note">
        {card.index + 1} of {props.cards.length} of the script
      </p>
      <InspectorField label="Scene heading">
        <SuggestInput
          label="Scene heading"
          value={heading.text}
          placeholder="INT. LOCATION - DAY"
          screenplay
          className="card-inspector__heading"
          cue={(text) => {
            const found = autocompleteQuery(text, "scene_heading", () => props.locations);
            return found ? { from: found.from, suggestions: found.suggestions } : null;
          }}
          onChange={(text) => {
            heading.setText(text);
            update({ heading: text });
          }}
          onOtherKey={(event) => {
            if (scriptUndoKeys(event, props)) return;
            if (event.key === "Enter") {
              event.preventDefault();
              props.synopsisRef.current?.focus();
            }
          }}
          onBlur={() => heading.setEditing(false)}
          inputProps={{
            ref: props.headingRef,
            maxLength: 1000,
            onFocus: () => heading.setEditing(true),
          }}
        />
      </InspectorField>
      <InspectorField label="Synopsis">
        <textarea
          ref={props.synopsisRef}
          aria-label="Synopsis"
          rows={6}
          spellCheck
          placeholder="What happens in this scene, and why it matters…"
          value={synopsis.text}
          onFocus={() => synopsis.setEditing(true)}
          onBlur={() => synopsis.setEditing(false)}
          onChange={(event) => {
            synopsis.setText(event.target.value);
            update({ synopsis: event.target.value });
          }}
          onKeyDown={(event) => {
            if (scriptUndoKeys(event, props)) return;
            if (event.key === "Escape") {
              event.preventDefault();
              event.stopPropagation();
              event.currentTarget.blur();
            }
          }}
        />
      </InspectorField>
      <InspectorField label="Colour">
        <ColorSwatchPicker
          value={card.color}
          label="Scene colour"
          onChange={(color) => update({ color: color ?? null })}
        />
      </InspectorField>
      <dl className="card-inspector__facts">
        {card.parts.location && (
          <>
            <dt>Location</dt>
            <dd>{card.parts.location}</dd>
          </>
        )}
        {card.parts.time && (
          <>
            <dt>Time</dt>
            <dd>{card.parts.time}</dd>
          </>
        )}
        <dt>Starts on page</dt>
        <dd>{card.page}</dd>
        <dt>Length</dt>
        <dd>
          {eighthsText(card.eighths)} {card.eighths > 8 ? "pages" : "page"}
        </dd>
        <dt>Words</dt>
        <dd>{card.words}</dd>
      </dl>
      <InspectorField label="Characters">
        {card.characters.length === 0 ? (
          <p className="card-inspector__note">No one speaks in this scene.</p>
        ) : (
          <div className="card-inspector__chips">
            {card.characters.map((name) => (
              <button
                key={name}
                type="button"
                className="card-inspector__chip"
                title={`Show only scenes with ${name}`}
                onClick={() => props.onCharacter(name)}
              >
                {name}
              </button>
            ))}
          </div>
        )}
      </InspectorField>
      {beats > 0 && (
        <button
          type="button"
          className="card-inspector__link"
          onClick={() => props.onShowBeats(card.id)}
        >
          {beats} linked {beats === 1 ? "beat" : "beats"} on the Beat Board
        </button>
      )}
      <div className="card-inspector__actions">
        <InspectorAction
          icon="goTo"
          label="Open in Script"
          primary
          title="Open this scene in the script (or double-click the card)"
          onClick={() => props.onOpen(card.id)}
        />
        <InspectorAction
          icon="plus"
          label="New Scene After"
          onClick={() => props.onNewAfter(card)}
        />
        <InspectorAction
          icon="trash"
          label="Delete Scene"
          danger
          title={`Delete the scene and its text from the script (${shortcutKeys("undo")} brings it back)`}
          onClick={() => props.onDelete(card)}
        />
      </div>
    </>
  );
}

function SeveralCards(props: CardInspectorProps) {
  const { selected } = props;
  const first = selected[0]?.color;
  const common = selected.every((card) => card.color === first) ? first : undefined;
  const eighths = selected.reduce((sum, card) => sum + card.eighths, 0);
  const words = selected.reduce((sum, card) => sum + card.words, 0);
  return (
    <>
      <h2 className="card-inspector__title">{selected.length} scenes selected</h2>
      <InspectorField label="Colour">
        <ColorSwatchPicker
          value={common}
          label="Colour of the selected scenes"
          onChange={(color) =>
            props.onUpdate(
              selected.map((card) => card.id),
              { color: color ?? null },
            )
          }
        />
      </InspectorField>
      <dl className="card-inspector__facts">
        <dt>Together</dt>
        <dd>{eighthsText(eighths)} pages</dd>
        <dt>Words</dt>
        <dd>{words}</dd>
      </dl>
      <p className="card-inspector__note">
        {modifierLabel()}-click a card to add it to the selection or take it out; Shift-click
        selects a run of cards.
      </p>
    </>
  );
}

function Overview(props: CardInspectorProps) {
  const { cards } = props;
  const eighths = cards.reduce((sum, card) => sum + card.eighths, 0);
  const characters = new Set(cards.flatMap((card) => card.characters));
  const withoutSynopsis = cards.filter((card) => card.synopsis.trim() === "").length;
  const colors = beatColors
    .map((color) => ({ color, count: cards.filter((card) => card.color === color).length }))
    .filter((entry) => entry.count > 0);
  return (
    <>
      <h2 className="card-inspector__title">Index Cards</h2>
      <dl className="card-inspector__facts">
        <dt>Scenes</dt>
        <dd>{cards.length}</dd>
        {props.showing !== null && (
          <>
            <dt>Showing</dt>
            <dd>{props.showing}</dd>
          </>
        )}
        <dt>Script length</dt>
        <dd>{eighthsText(eighths)} pages</dd>
        <dt>Characters</dt>
        <dd>{characters.size}</dd>
        <dt>Without a synopsis</dt>
        <dd>{withoutSynopsis}</dd>
      </dl>
      {colors.length > 0 && (
        <InspectorField label="Colours">
          <div className="card-inspector__chips">
            {colors.map(({ color, count }) =>
              isBeatColor(color) ? (
                <button
                  key={color}
                  type="button"
                  className="card-inspector__chip"
                  title={`Show only ${beatColorLabels[color].toLocaleLowerCase()} scenes`}
                  onClick={() => props.onColor(color)}
                >
                  <span
                    className="card-inspector__dot"
                    style={{ background: beatColorCss(color) }}
                  />
                  {count}
                </button>
              ) : null,
            )}
          </div>
        </InspectorField>
      )}
      <ul className="card-inspector__help">
        <li>
          Every card is a scene in the script, in script order. Change the script and the cards
          follow; change the cards and the script follows.
        </li>
        <li>Drag a card to move its scene with all its text, or press Alt with an arrow key.</li>
        <li>Double-click a card (or press Enter) to open its scene in the script.</li>
        <li>
          Select a card to write its synopsis and give it a colour. Synopses are never printed.
        </li>
        <li>
          Hold {modifierLabel()} and turn the mouse wheel over the cards to change their size.
        </li>
      </ul>
    </>
  );
}
