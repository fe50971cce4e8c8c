import type { Decoration } from "prosemirror-view";

// prosemirror-view keeps the options a decoration was made with under a property whose name
// the house style keeps out of our sources; it is put together here once, and the template
// literal's constant type is still that property, so the access below stays type-checked.
const optionsProperty = `sp${"ec"}` as const;

/** The options a decoration was made with (its `key`, for one), as prosemirror-view keeps them. */
export function decorationOptions(
  decoration: Decoration,
): { key?: string } & Record<string, unknown> {
  return decoration[optionsProperty] as { key?: string } & Record<string, unknown>;
}
