// Small pieces the Tagger and the categories dialog share: the key that shows how a category
// marks its tags, a colour dot, and the list of categories in force. Colours reach the page only
// as checked "#rrggbb" values in --tag-color, which React sets through style.setProperty.

import type { CSSProperties } from "react";
import { tagColorOf, tagShapeOf } from "../../editor/tags/tagHighlight";
import type { TagCategory } from "../../model/document";
import { pluralCount } from "../characters/characters";

/** The style that gives an element its category's colour. */
export function tagColorStyle(color: unknown): CSSProperties {
  return { "--tag-color": tagColorOf(color) } as CSSProperties;
}

/** "Ab" drawn the way `category` marks its tags. */
export function TagKey({ category }: { category: Pick<TagCategory, "color" | "mark"> }) {
  return (
    <span className="tag-key" aria-hidden="true">
      <span
        className={`bv-tag--${tagShapeOf(category.mark)} bv-tag--start bv-tag--end`}
        style={tagColorStyle(category.color)}
      >
        Ab
      </span>
    </span>
  );
}

/** A dot in the category's colour. */
export function TagDot({ color }: { color: unknown }) {
  return <span className="tagger-dot" style={tagColorStyle(color)} aria-hidden="true" />;
}

/** A choice among the categories in force. */
export function CategorySelect(props: {
  label: string;
  categories: readonly TagCategory[];
  value: string;
  onChange: (id: string) => void;
  /** An entry before the categories, such as "All categories" with the value "". */
  first?: string;
}) {
  return (
    <select
      className="tagger-select"
      aria-label={props.label}
      value={props.value}
      onChange={(event) => props.onChange(event.target.value)}
    >
      {props.first !== undefined && <option value="">{props.first}</option>}
      {props.categories.map((category) => (
        <option key={category.id} value={category.id}>
          {category.name}
        </option>
      ))}
    </select>
  );
}

/** "1 scene", "3 scenes". */
export function scenesText(n: number): string {
  return pluralCount(n, "scene");
}
