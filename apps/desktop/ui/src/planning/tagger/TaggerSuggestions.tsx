// The Tagger's Suggestions tab: words in capitals in action worth tagging, each with a guessed
// department the writer may change (among the categories in force only), to tag everywhere or
// ignore for good.

import { useMemo, useState } from "react";
import { suggestTags } from "../../editor/tags/tagSuggestions";
import type { TagCategory } from "../../model/document";
import { categoryInForce } from "./breakdownScenes";
import { pluralCount } from "../characters/characters";
import { CategorySelect, scenesText } from "./TaggerParts";
import type { TaggerPanelProps } from "./TaggerPanel";

export function TaggerSuggestions(props: TaggerPanelProps & { categories: TagCategory[] }) {
  const { elements, breakdown, profiles } = props;
  const suggestions = useMemo(
    () => suggestTags(elements, breakdown, profiles),
    [elements, breakdown, profiles],
  );
  const [choices, setChoices] = useState<Record<string, string>>({});
  const ignored = breakdown.ignored_suggestions?.length ?? 0;
  return (
    <>
      <p className="tagger-panel__hint">
        Words in capitals in action are usually sounds, props or effects. Accept one to tag every
        place it is named.
      </p>
      {suggestions.length === 0 && <p className="tagger-panel__hint">No suggestions right now.</p>}
      <ul className="tagger-suggestions">
        {suggestions.map((suggestion) => {
          // A suggested department outside the categories in force gives way to the first one.
          const category = categoryInForce(
            breakdown,
            choices[suggestion.text] ?? suggestion.category,
          );
          return (
            <li key={suggestion.text}>
              <strong>{suggestion.text}</strong>
              <span className="tagger-suggestions__reason">
                {suggestion.reason}
                {suggestion.scenes.length > 0 && ` · ${scenesText(suggestion.scenes.length)}`}
              </span>
              <div className="tagger-suggestions__actions">
                <CategorySelect
                  label={`Category for ${suggestion.text}`}
                  categories={props.categories}
                  value={category}
                  onChange={(id) => setChoices((old) => ({ ...old, [suggestion.text]: id }))}
                />
                <button
                  type="button"
                  className="dialog-button"
                  onClick={() => props.onAcceptSuggestion(category, suggestion.text)}
                >
                  Tag
                </button>
                <button
                  type="button"
                  className="dialog-button"
                  title="Do not suggest this again"
                  onClick={() => props.onIgnoreSuggestion(suggestion.text)}
                >
                  Ignore
                </button>
              </div>
            </li>
          );
        })}
      </ul>
      {ignored > 0 && (
        <button type="button" className="tagger-panel__link" onClick={props.onRestoreSuggestions}>
          {`Suggest ${pluralCount(ignored, "ignored word", "ignored words")} again`}
        </button>
      )}
    </>
  );
}
