// The Tagger's Elements tab: every item of the breakdown by category, filtered by name and
// category, with an editor for the open item (name, category, notes, scenes, tagging every
// mention, merging and deleting).

import { useMemo, useState } from "react";
import type { TagCategory, TagItem } from "../../model/document";
import { trimWhiteSpace } from "../../model/unicodeText";
import { tagItemUsage, type TagItemUse } from "./breakdownScenes";
import { sceneNumberLabel } from "../../pagination/sceneHeading";
import { CategorySelect, TagDot, scenesText, tagColorStyle } from "./TaggerParts";
import type { TaggerPanelProps } from "./TaggerPanel";

const collator = new Intl.Collator();

export function TaggerElements(props: TaggerPanelProps & { categories: TagCategory[] }) {
  const { elements, breakdown, categories } = props;
  const usage = useMemo(() => tagItemUsage(elements, breakdown), [elements, breakdown]);
  const [search, setSearch] = useState("");
  const [filter, setFilter] = useState("");
  const [open, setOpen] = useState<string | null>(null);
  const items = breakdown.items ?? [];
  if (items.length === 0) {
    return (
      <p className="tagger-panel__hint">
        Nothing is tagged yet. Tag words in the script, or accept suggestions.
      </p>
    );
  }
  const query = trimWhiteSpace(search).toLowerCase();
  const matching = (category: string) =>
    items
      .filter((item) => item.category === category && item.name.toLowerCase().includes(query))
      .sort((a, b) => collator.compare(a.name, b.name));
  return (
    <>
      <div className="tagger-items__filters">
        <input
          type="search"
          placeholder="Find an element"
          aria-label="Find an element"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
        <CategorySelect
          label="Category"
          categories={categories}
          value={filter}
          first="All categories"
          onChange={setFilter}
        />
      </div>
      {categories
        .filter((category) => filter === "" || category.id === filter)
        .map((category) => ({ category, list: matching(category.id) }))
        .filter(({ list }) => list.length > 0)
        .map(({ category, list }) => (
          <section
            key={category.id}
            className="tagger-panel__section"
            style={tagColorStyle(category.color)}
          >
            <h3>
              <TagDot color={category.color} /> {category.name} {list.length}
            </h3>
            <ul className="tagger-items">
              {list.map((item) => {
                const use = usage.get(item.id) ?? { scenes: [], tags: 0 };
                const isOpen = open === item.id;
                return (
                  <li key={item.id} className={isOpen ? "is-open" : undefined}>
                    <button
                      type="button"
                      className="tagger-items__row"
                      aria-expanded={isOpen}
                      onClick={() => setOpen(isOpen ? null : item.id)}
                    >
                      <span>{item.name}</span>
                      <span className="tagger-items__use">
                        {use.scenes.length > 0
                          ? scenesText(use.scenes.length)
                          : "not in the script"}
                      </span>
                    </button>
                    {isOpen && (
                      <ItemEditor
                        {...props}
                        item={item}
                        use={use}
                        others={items.filter(
                          (o) => o.category === item.category && o.id !== item.id,
                        )}
                      />
                    )}
                  </li>
                );
              })}
            </ul>
          </section>
        ))}
    </>
  );
}

function ItemEditor(
  props: TaggerPanelProps & {
    categories: TagCategory[];
    item: TagItem;
    use: TagItemUse;
    others: TagItem[];
  },
) {
  const { item, use } = props;
  const [name, setName] = useState(item.name);
  const [notes, setNotes] = useState(item.notes ?? "");
  const headings: number[] = [];
  props.elements.forEach((element, i) => {
    if (element.type === "scene_heading") headings.push(i);
  });
  return (
    <div className="tagger-items__editor">
      <label>
        Name
        <input
          value={name}
          onChange={(event) => setName(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") event.currentTarget.blur();
          }}
          onBlur={() => {
            if (name !== item.name && trimWhiteSpace(name) !== "")
              props.onUpdateItem(item.id, { name });
          }}
        />
      </label>
      <label>
        Category
        <CategorySelect
          label="Category"
          categories={props.categories}
          value={item.category}
          onChange={(category) => props.onUpdateItem(item.id, { category })}
        />
      </label>
      <label>
        Notes for the department
        <textarea
          rows={2}
          placeholder="Quantity, doubles, continuity…"
          value={notes}
          onChange={(event) => setNotes(event.target.value)}
          onBlur={() => {
            if (notes !== (item.notes ?? "")) props.onUpdateItem(item.id, { notes });
          }}
        />
      </label>
      {use.scenes.length > 0 && (
        <div className="tagger-items__scenes">
          Scenes
          {use.scenes.map((scene) => (
            <button
              key={scene}
              type="button"
              title="Go to the scene"
              onClick={() => props.onGoToElement(headings[scene] ?? 0)}
            >
              {sceneNumberLabel({ number: props.scenes[scene]?.number, index: scene })}
            </button>
          ))}
        </div>
      )}
      <div className="tagger-items__actions">
        <button
          type="button"
          className="dialog-button"
          title="Tag every place the script names it"
          onClick={() => props.onTagEveryMention(item.id)}
        >
          Tag every mention
        </button>
        {props.others.length > 0 && (
          <select
            className="tagger-select"
            aria-label="Merge into"
            title="Two names for one thing: merge this element into another"
            value=""
            onChange={(event) => {
              if (event.target.value) props.onMergeItems(item.id, event.target.value);
            }}
          >
            <option value="">Merge into…</option>
            {props.others.map((other) => (
              <option key={other.id} value={other.id}>
                {other.name}
              </option>
            ))}
          </select>
        )}
        <button
          type="button"
          className="dialog-button"
          title="Delete the element and all its tags"
          onClick={() => props.onDeleteItem(item.id)}
        >
          Delete
        </button>
      </div>
    </div>
  );
}
