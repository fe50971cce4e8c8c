/**
 * The character highlight: the speeches of the characters a writer picked in the cast list are
 * tinted in each character's colour. An edit redraws the speeches it touched and maps the rest;
 * the meta "refresh" (sent when the host's colour map changes) redraws them all.
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type EditorState, type Transaction } from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import { elementTypeOf } from "../commands/caretElement";
import { namedColorHex } from "../../model/colors";
import { characterNameKey, speechBlockEnd } from "../../model/cues";
import { elementPosition } from "../elementPosition";
import { speechSpan } from "../plugins/speechSpan";
import { touchedElements } from "../plugins/touchedElements";

/** The character highlight's key. */
export const characterHighlightKey = new PluginKey<DecorationSet>("brevane-character-highlight");

/** The tints of the speeches in elements `from` to `to` (exclusive) of `doc`, starting at `pos`. */
function speechTints(
  doc: Node,
  colors: ReadonlyMap<string, string>,
  range: { from: number; to: number; pos: number },
): Decoration[] {
  const nodes: { node: Node; pos: number; type: ReturnType<typeof elementTypeOf> }[] = [];
  let pos = range.pos;
  for (let i = range.from; i < range.to; i += 1) {
    const node = doc.child(i);
    nodes.push({ node, pos, type: elementTypeOf(node) });
    pos += node.nodeSize;
  }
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
  return decorations;
}

/** The tints of the speeches whose cue's name key has a colour in `colors`. */
export function characterHighlightDecorations(
  doc: Node,
  colors: ReadonlyMap<string, string>,
): DecorationSet {
  if (colors.size === 0) return DecorationSet.empty;
  const range = { from: 0, to: doc.childCount, pos: 0 };
  return DecorationSet.create(doc, speechTints(doc, colors, range));
}

/**
 * The tints after `tr`: those of the speeches it touched are drawn again, the others are mapped
 * through it.
 */
function retint(
  tr: Transaction,
  old: DecorationSet,
  colors: ReadonlyMap<string, string>,
): DecorationSet {
  if (colors.size === 0) return DecorationSet.empty;
  const change = touchedElements([tr], tr.before, tr.doc);
  if (change === null) return old.map(tr.mapping, tr.doc);
  const { from, to } = speechSpan(tr.doc, change.from, change.newTo, false);
  const pos = elementPosition(tr.doc, from);
  let end = pos;
  for (let i = from; i < to; i += 1) end += tr.doc.child(i).nodeSize;
  const mapped = old.map(tr.mapping, tr.doc);
  // Node tints end where the next element starts: only those starting inside the span go.
  const stale = mapped.find(pos, end).filter((d) => d.from >= pos && d.from < end);
  return mapped.remove(stale).add(tr.doc, speechTints(tr.doc, colors, { from, to, pos }));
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
        if (tr.getMeta(characterHighlightKey) === "refresh")
          return characterHighlightDecorations(after.doc, options().colors);
        if (!tr.docChanged) return old;
        return retint(tr, old, options().colors);
      },
    },
    props: {
      decorations: (state: EditorState) => characterHighlightKey.getState(state),
    },
  });
}
