import type { Decoration } from "prosemirror-view";

/** The options a decoration was made with (its `key`, for one), as prosemirror-view keeps them. */
export function decorationOptions(
  decoration: Decoration,
): { key?: string } & Record<string, unknown> {
  return decoration.spec as { key?: string } & Record<string, unknown>;
}
