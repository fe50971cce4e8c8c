// The Tagger's Scene tab: what the scene at the caret needs (cast, then each department's items)
// and a form that lists on the scene what its text does not name.

import { useMemo, useState } from "react";
import type { TagCategory } from "../../model/document";
import { TokenSuggestInput } from "../../kit/TokenSuggestInput";
import { trimWhiteSpace } from "../../model/unicodeText";
import { categoryInForce, collectSceneBreakdowns } from "./breakdownScenes";
import { pageListText, reportBase } from "../reports/reports";
import { eighthsText, sceneNumberLabel } from "../../pagination/sceneHeading";
import { CategorySelect, TagDot, tagColorStyle } from "./TaggerParts";
import type { TaggerPanelProps } from "./TaggerPanel";

export function TaggerScene(props: TaggerPanelProps & { categories: TagCategory[] }) {
  const { elements, profiles, scenes, pageSize, formats, paginationOptions, breakdown } = props;
  const all = useMemo(
    () =>
      collectSceneBreakdowns(
        reportBase(elements, profiles, scenes, pageSize, formats, paginationOptions),
        breakdown,
      ),
    [elements, profiles, scenes, pageSize, formats, paginationOptions, breakdown],
  );
  const [chosen, setChosen] = useState("props");
  const [name, setName] = useState("");
  const scene = all[props.selection.scene];
  if (!scene)
    return <p className="tagger-panel__hint">Put the cursor in a scene to see its breakdown.</p>;
  // Only a category in force may receive a new item.
  const category = categoryInForce(breakdown, chosen);
  const { card } = scene;
  const known = (breakdown.items ?? [])
    .filter((item) => item.category === category)
    .map((item) => item.name);
  const add = (text: string) => {
    if (trimWhiteSpace(text) === "") return;
    props.onAddSceneItem(scene.headingIndex, category, text);
    setName("");
  };
  const time = card.parts.time;
  return (
    <>
      <button
        type="button"
        className="tagger-scene"
        title="Go to the scene"
        onClick={() => props.onGoToElement(scene.headingIndex)}
      >
        <span className="tagger-scene__number">{sceneNumberLabel(card)}</span>
        <span className="tagger-scene__heading">
          {trimWhiteSpace(card.heading).toLocaleUpperCase() || "Untitled scene"}
        </span>
        <span className="tagger-scene__facts">
          {`${eighthsText(card.eighths)} pg · p. ${pageListText(scene.pages)}`}
          {time !== "" && ` · ${time.toLocaleUpperCase()}`}
        </span>
      </button>
      <section className="tagger-panel__section">
        <h3>Cast</h3>
        <p>{scene.cast.length > 0 ? scene.cast.join(", ") : "No one speaks or is tagged."}</p>
      </section>
      {props.categories
        .filter((entry) => entry.id !== "cast" && (scene.items.get(entry.id)?.length ?? 0) > 0)
        .map((entry) => (
          <section
            key={entry.id}
            className="tagger-panel__section"
            style={tagColorStyle(entry.color)}
          >
            <h3>
              <TagDot color={entry.color} /> {entry.name}
            </h3>
            <ul className="tagger-scene__items">
              {scene.items.get(entry.id)!.map((item) => (
                <li key={item.id}>
                  {item.name}
                  {scene.sceneItems.includes(item.id) && (
                    <button
                      type="button"
                      title="Take it off this scene"
                      aria-label={`Take ${item.name} off this scene`}
                      onClick={() => props.onRemoveSceneItem(scene.headingIndex, item.id)}
                    >
                      ×
                    </button>
                  )}
                </li>
              ))}
            </ul>
          </section>
        ))}
      <section className="tagger-panel__section tagger-scene__add">
        <h3>Add to this scene</h3>
        <p className="tagger-panel__hint">
          For what the scene needs but its text does not name, such as rain or a stand-by ambulance.
        </p>
        <CategorySelect
          label="Category"
          categories={props.categories}
          value={category}
          onChange={setChosen}
        />
        <TokenSuggestInput
          label="Element"
          placeholder="Element"
          value={name}
          suggestions={known}
          onChange={setName}
          onAccept={add}
        />
        <button
          type="button"
          className="dialog-button"
          disabled={trimWhiteSpace(name) === ""}
          onClick={() => add(name)}
        >
          Add
        </button>
      </section>
    </>
  );
}
