// The Characters dialog: the script's characters with their details on one tab, the cast list on
// the other.

import { useMemo, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { tidyCharacterName } from "../../editor/scenes/characterCommands";
import { characterNameKey } from "../../model/cues";
import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { CastListOrder } from "../../model/settings";
import {
  characterSorts,
  characterSummaries,
  listedCharacters,
  pluralCount,
  type CharacterSort,
} from "./characters";
import { CharactersCastList } from "./CharactersCastList";
import { CharactersDetails, characterColorStyle } from "./CharactersDetails";
import "./characters.css";

/** The dialog's two tabs. */
type CharactersTab = "characters" | "cast";

/** Props of `CharactersDialog`. */
export interface CharactersDialogProps {
  elements: readonly ScreenplayElement[];
  profiles: readonly CharacterProfile[];
  castListOrder: CastListOrder;
  initialTab: CharactersTab;
  /** Name keys whose speeches the script draws in their colour. */
  highlighted: ReadonlySet<string>;
  onToggleHighlight: (key: string, on: boolean) => void;
  onUpdate: (key: string, name: string, patch: Partial<CharacterProfile>) => void;
  /** False when a profile with that name's key exists. */
  onAdd: (name: string) => boolean;
  onRemove: (key: string) => void;
  onRename: (key: string, name: string, mentions: boolean) => void;
  onGoToSpeech: (key: string) => void;
  onJumpToScene: (sceneId: string) => void;
  onCastListOrder: (order: CastListOrder) => void;
  onClose: () => void;
}

/** The characters of the script with their details, and the cast list. */
export function CharactersDialog(props: CharactersDialogProps) {
  const [tab, setTab] = useState<CharactersTab>(props.initialTab);
  const summaries = useMemo(
    () => characterSummaries(props.elements, props.profiles),
    [props.elements, props.profiles],
  );
  const [selectedKey, setSelectedKey] = useState<string | null>(null);
  const [query, setQuery] = useState("");
  const [sort, setSort] = useState<CharacterSort>("speeches");
  const [adding, setAdding] = useState("");
  const [addFailed, setAddFailed] = useState(false);
  const selected = summaries.find((summary) => summary.key === selectedKey) ?? summaries[0];
  const listed = listedCharacters(summaries, query, sort);
  const tidied = tidyCharacterName(adding);

  const add = () => {
    if (tidied === "") return;
    if (!props.onAdd(tidied)) {
      setAddFailed(true);
      return;
    }
    setAdding("");
    setSelectedKey(characterNameKey(tidied));
  };

  const tabButton = (id: CharactersTab, label: string) => (
    <button
      type="button"
      role="tab"
      className="dialog-tabs__tab"
      aria-selected={tab === id}
      onClick={() => setTab(id)}
    >
      {label}
    </button>
  );

  return (
    <Dialog title="Characters" wide className="characters-dialog" onClose={props.onClose}>
      <div className="dialog-tabs" role="tablist" aria-label="Characters">
        {tabButton("characters", "Characters")}
        {tabButton("cast", "Cast List")}
      </div>
      {tab === "cast" ? (
        <CharactersCastList
          elements={props.elements}
          profiles={props.profiles}
          order={props.castListOrder}
          onOrder={props.onCastListOrder}
          onUpdate={props.onUpdate}
        />
      ) : (
        <div className="characters-dialog__columns" role="tabpanel">
          <div className="characters-list">
            <div className="characters-list__tools">
              <input
                type="search"
                aria-label="Find a character or actor"
                placeholder="Find a character or actor"
                value={query}
                onChange={(event) => setQuery(event.target.value)}
              />
              <select
                aria-label="Sort"
                value={sort}
                onChange={(event) => setSort(event.target.value as CharacterSort)}
              >
                {characterSorts.map((option) => (
                  <option key={option.value} value={option.value}>
                    {option.label}
                  </option>
                ))}
              </select>
            </div>
            <ul className="characters-list__rows">
              {listed.map((summary) => (
                <li key={summary.key}>
                  <button
                    type="button"
                    className={
                      summary === selected
                        ? "characters-list__row is-selected"
                        : "characters-list__row"
                    }
                    aria-pressed={summary === selected}
                    onClick={() => setSelectedKey(summary.key)}
                  >
                    <span
                      className={
                        summary.profile?.color
                          ? "characters-dot"
                          : "characters-dot characters-dot--empty"
                      }
                      style={characterColorStyle(summary.profile?.color)}
                    />
                    <span className="characters-list__name">{summary.name.toUpperCase()}</span>
                    <span
                      className="characters-list__count"
                      title={pluralCount(summary.speeches, "speech", "speeches")}
                    >
                      {summary.speeches > 0 ? summary.speeches : "–"}
                    </span>
                  </button>
                </li>
              ))}
            </ul>
            {listed.length === 0 && summaries.length > 0 && (
              <p className="characters-list__empty">No matches</p>
            )}
            <div className="characters-add">
              <div className="characters-add__title">Add a character who does not speak</div>
              <div className="characters-add__hint">
                For the cast list, e.g. a waiter or a crowd
              </div>
              <div className="characters-add__row">
                <input
                  type="text"
                  aria-label="Name of the new character"
                  aria-invalid={addFailed}
                  value={adding}
                  onChange={(event) => {
                    setAdding(event.target.value);
                    setAddFailed(false);
                  }}
                  onKeyDown={(event) => {
                    if (event.key === "Enter") add();
                  }}
                />
                <button type="button" disabled={tidied === ""} onClick={add}>
                  Add
                </button>
              </div>
              {addFailed && (
                <p className="characters-add__error" role="alert">
                  There is already a character with that name.
                </p>
              )}
            </div>
          </div>
          <div className="characters-details">
            {selected ? (
              <CharactersDetails
                key={selected.key}
                summary={selected}
                summaries={summaries}
                highlighted={props.highlighted.has(selected.key)}
                onToggleHighlight={props.onToggleHighlight}
                onUpdate={props.onUpdate}
                onRemove={props.onRemove}
                onRename={props.onRename}
                onGoToSpeech={props.onGoToSpeech}
                onJumpToScene={props.onJumpToScene}
              />
            ) : (
              <p className="characters-details__empty">
                No characters yet. They appear here as soon as you write a character cue, or add one
                on the left.
              </p>
            )}
          </div>
        </div>
      )}
    </Dialog>
  );
}
