// The Tagger: the right-hand panel from which the writer breaks the script down. Its Tag tab tags
// the selection by category; the Scene, Elements and Suggestions tabs show what the scene at the
// caret needs, every element of the breakdown, and words worth tagging. Every change is a
// callback the frame turns into an editor command; the panel keeps only its own view state.

import { useMemo, useState } from "react";
import type { TagDisplay } from "../../editor/tags/tagHighlight";
import { tagCategories } from "../../model/castList";
import type { Breakdown, CharacterProfile, ScreenplayElement } from "../../model/document";
import type { ElementFormats } from "../../model/elementFormats";
import type { SceneEntry } from "../../model/sceneNumbers";
import type { PaginationOptions } from "../../pagination";
import type { TagItemChanges } from "../../editor/tags/tagCommands";
import { TaggerElements } from "./TaggerElements";
import { TagDot, TagKey, tagColorStyle } from "./TaggerParts";
import { TaggerScene } from "./TaggerScene";
import { TaggerSuggestions } from "./TaggerSuggestions";
import "./tagger.css";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

/** What the editor's selection tells the Tagger. */
export interface TaggerSelection {
  /** Item ids tagged at the caret or in the selection. */
  tags: readonly string[];
  /** The scene at the caret, −1 for none. */
  scene: number;
  empty: boolean;
}

/** The callbacks by which the Tagger changes the script. */
export interface TaggerActions {
  onTag(category: string): void;
  onUntag(item: string): void;
  onGoToElement(index: number): void;
  onAddSceneItem(headingIndex: number, category: string, name: string): void;
  onRemoveSceneItem(headingIndex: number, item: string): void;
  onUpdateItem(item: string, changes: TagItemChanges): void;
  onTagEveryMention(item: string): void;
  onMergeItems(from: string, into: string): void;
  onDeleteItem(item: string): void;
  onAcceptSuggestion(category: string, word: string): void;
  onIgnoreSuggestion(word: string): void;
  onRestoreSuggestions(): void;
  onCategories(): void;
  onBreakdownSheets(): void;
  onClose(): void;
}

export interface TaggerPanelProps extends TaggerActions {
  elements: readonly ScreenplayElement[];
  breakdown: Breakdown;
  profiles: readonly CharacterProfile[];
  scenes: readonly SceneEntry[];
  pageSize: string;
  formats?: ElementFormats;
  paginationOptions?: PaginationOptions;
  selection: TaggerSelection;
  display: TagDisplay;
  onDisplay(display: TagDisplay): void;
}

const tabs = ["Tag", "Scene", "Elements", "Suggestions"] as const;
type Tab = (typeof tabs)[number];

/** The Tagger panel. */
export function TaggerPanel(props: TaggerPanelProps) {
  const [tab, setTab] = useState<Tab>("Tag");
  const { breakdown, display } = props;
  const categories = useMemo(() => tagCategories(breakdown), [breakdown]);
  const itemCount = breakdown.items?.length ?? 0;
  return (
    <aside className="tagger-panel" aria-label="Tagger">
      <div className="panel-head">
        <h2 className="panel-heading">
          Tagger{" "}
          <span className="count-badge" title="Elements in the breakdown">
            {itemCount}
          </span>
        </h2>
        <button
          type="button"
          className="panel-close"
          title="Hide the Tagger"
          aria-label="Hide the Tagger"
          onClick={props.onClose}
        >
          ×
        </button>
      </div>
      <div className="tagger-panel__tabs" role="tablist" aria-label="Tagger views">
        {tabs.map((name) => (
          <button
            key={name}
            type="button"
            role="tab"
            aria-selected={tab === name}
            className={tab === name ? "is-active" : undefined}
            onClick={() => setTab(name)}
          >
            {name}
          </button>
        ))}
      </div>
      <label className="tagger-panel__show">
        <input
          type="checkbox"
          checked={display.shown}
          onChange={(event) => props.onDisplay({ ...display, shown: event.target.checked })}
        />
        Show tags in the script
      </label>
      <div className="tagger-panel__body" role="tabpanel">
        {tab === "Tag" && <TagTab {...props} categories={categories} />}
        {tab === "Scene" && <TaggerScene {...props} categories={categories} />}
        {tab === "Elements" && <TaggerElements {...props} categories={categories} />}
        {tab === "Suggestions" && <TaggerSuggestions {...props} categories={categories} />}
      </div>
      <div className="tagger-panel__footer">
        <button type="button" className="dialog-button" onClick={props.onCategories}>
          Categories…
        </button>
        <button type="button" className="dialog-button" onClick={props.onBreakdownSheets}>
          Breakdown Sheets…
        </button>
      </div>
    </aside>
  );
}

function TagTab(props: TaggerPanelProps & { categories: ReturnType<typeof tagCategories> }) {
  const { categories, breakdown, selection, display } = props;
  const items = breakdown.items ?? [];
  const byId = new Map(categories.map((category) => [category.id, category]));
  const here = selection.tags
    .map((id) => items.find((item) => item.id === id))
    .filter((item) => item !== undefined);
  const counts = new Map<string, number>();
  for (const item of items) counts.set(item.category, (counts.get(item.category) ?? 0) + 1);
  const selected = !selection.empty;
  const toggleHidden = (id: string) => {
    const hidden = new Set(display.hidden);
    if (hidden.has(id)) hidden.delete(id);
    else hidden.add(id);
    props.onDisplay({ ...display, hidden });
  };
  return (
    <>
      <p className="tagger-panel__hint">
        {selected
          ? "Click a category to tag the selected words."
          : `Select words in the script, then click a category. ${shortcutKeys("quickTag")} tags them as the last category.`}
      </p>
      {here.length > 0 && (
        <section className="tagger-panel__section">
          <h3>Tagged here</h3>
          <ul className="tagger-chips">
            {here.map((item) => {
              const category = byId.get(item.category);
              return (
                <li key={item.id} className="tagger-chip" style={tagColorStyle(category?.color)}>
                  <TagDot color={category?.color} />
                  <span className="tagger-chip__name">{item.name}</span>
                  <span className="tagger-chip__category">{category?.name ?? item.category}</span>
                  <button
                    type="button"
                    title={`Remove this ${item.name} tag`}
                    aria-label={`Remove the ${item.name} tag`}
                    onClick={() => props.onUntag(item.id)}
                  >
                    ×
                  </button>
                </li>
              );
            })}
          </ul>
        </section>
      )}
      <ul className="tagger-categories" aria-label="Categories">
        {categories.map((category) => {
          const hidden = display.hidden.has(category.id);
          const count = counts.get(category.id) ?? 0;
          return (
            <li key={category.id} style={tagColorStyle(category.color)}>
              <button
                type="button"
                className="tagger-categories__tag"
                disabled={!selected}
                title={
                  selected
                    ? `Tag the selected words as ${category.name}`
                    : "Select words in the script first"
                }
                onClick={() => props.onTag(category.id)}
              >
                <TagKey category={category} />
                <span className="tagger-categories__name">{category.name}</span>
                {count > 0 && <span className="tagger-categories__count">{count}</span>}
              </button>
              {display.shown && (
                <button
                  type="button"
                  className={hidden ? "tagger-categories__eye is-off" : "tagger-categories__eye"}
                  aria-pressed={!hidden}
                  title={`${hidden ? "Show" : "Hide"} ${category.name} tags`}
                  aria-label={`${hidden ? "Show" : "Hide"} ${category.name} tags`}
                  onClick={() => toggleHidden(category.id)}
                >
                  {hidden ? "○" : "●"}
                </button>
              )}
            </li>
          );
        })}
      </ul>
    </>
  );
}
