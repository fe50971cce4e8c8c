/**
 * The character highlight: the speeches of the characters a writer picked in the cast list are
 * tinted in each character's colour. Redrawn on every document change and on the meta "refresh"
 * (sent when the host's colour map changes).
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type EditorState } from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import { elementTypeOf } from "../commands/caretElement";
import { namedColorHex } from "../../model/colors";
import { characterNameKey, speechBlockEnd } from "../../model/cues";

/** The character highlight's key. */
export const characterHighlightKey = new PluginKey<DecorationSet>("brevane-character-highlight");

/** The tints of the speeches whose cue's name key has a colour in `colors`. */
export function characterHighlightDecorations(
  doc: Node,
  colors: ReadonlyMap<string, string>,
): DecorationSet {
  if (colors.size === 0) return DecorationSet.empty;
  const nodes: { node: Node; pos: number; type: ReturnType<typeof elementTypeOf> }[] = [];
  doc.forEach((node, pos) => nodes.push({ node, pos, type: elementTypeOf(node) }));
  const decorations: Decoration[] = [];
  nodes.forEach(({ node, type }, index) => {
    if (type !== "character") return;
    // Decorations carry attribute text, so only a checked colour may reach the style.
    const color = namedColorHex(colors.get(characterNameKey(node.textContent)) ?? "");
    if (color === null) return;
    const end = speechBlockEnd(nodes, index) ?? index + 1;
    const attrs = { class: "bv-character-highlight", style: `--character-color: ${color}` };
    for (let i = index; i < end; i += 1) {
      const { node: element, pos } = nodes[i]!;
      decorations.push(Decoration.node(pos, pos + element.nodeSize, attrs));
      if (element.content.size > 0) {
        decorations.push(
          Decoration.inline(pos + 1, pos + 1 + element.content.size, {
            ...attrs,
            class: "bv-character-highlight__text",
          }),
        );
      }
    }
  });
  return DecorationSet.create(doc, decorations);
}

/** The character highlight; `options` gives the current colour map. */
export function characterHighlightPlugin(
  options: () => { colors: ReadonlyMap<string, string> },
): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: characterHighlightKey,
    state: {
      init: (_config, state) => characterHighlightDecorations(state.doc, options().colors),
      apply(tr, old, _before, after) {
        if (!tr.docChanged && tr.getMeta(characterHighlightKey) !== "refresh") return old;
        return characterHighlightDecorations(after.doc, options().colors);
      },
    },
    props: {
      decorations: (state: EditorState) => characterHighlightKey.getState(state),
    },
  });
}
