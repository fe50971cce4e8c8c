/**
 * The editor's schema: one flat list of screenplay elements holding marked text.
 *
 * The top node carries the document-level collections that commands change together with the
 * text (cast profiles, pictures, breakdown, outline items and layer names), so that changing them
 * is a transaction like any edit: undone with the text and carried by collaboration steps.
 *
 * Marks are declared in rank order; the rank decides how they nest in the page's markup and
 * their order in a node's mark set. Pasted markup brings back the text styles and colours only:
 * notes, breakdown tags and revision marks are never pasted in.
 */

import {
  Schema,
  type DOMOutputSpec,
  type MarkSpec,
  type NodeSpec,
  type TagParseRule,
} from "prosemirror-model";
import { isHexColor, namedColorHex } from "../model/colors";
import { cssTypeName } from "../model/elementFormats";
import { elementTypeLabels, isElementType } from "../model/elementTypes";

/**
 * The colour a pasted value stands for, as "#" and six lower-case hexadecimal digits: a
 * six-digit hexadecimal colour after "#" in any case, or the rgb()/rgba() notation with its
 * first three numbers capped at 255. Anything else gives null.
 */
export function normalizeHexColor(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim();
  if (/^#[0-9a-f]{6}$/i.test(text)) return text.toLowerCase();
  const rgb =
    /^rgba?\(\s*(\d+(?:\.\d+)?)\s*[,\s]\s*(\d+(?:\.\d+)?)\s*[,\s]\s*(\d+(?:\.\d+)?)/i.exec(text);
  if (!rgb) return null;
  const hex = rgb.slice(1, 4).map((part) =>
    Math.min(255, Math.round(Number(part)))
      .toString(16)
      .padStart(2, "0"),
  );
  return `#${hex.join("")}`;
}

const elementAttrs = {
  id: { default: null },
  elementType: { default: "action" },
  sceneNumber: { default: null },
  synopsis: { default: null },
  sceneColor: { default: null },
  dualDialogue: { default: false },
  pageLocks: { default: null },
  omittedScene: { default: null },
  pageBreak: { default: false },
  image: { default: null },
  sceneItems: { default: null },
  extensions: { default: null },
};

const screenplayElement: NodeSpec = {
  content: "text*",
  group: "block",
  attrs: elementAttrs,
  toDOM(node): DOMOutputSpec {
    const type = isElementType(node.attrs.elementType) ? node.attrs.elementType : "action";
    const id =
      typeof node.attrs.id === "string" && node.attrs.id !== ""
        ? node.attrs.id
        : crypto.randomUUID();
    const attrs: Record<string, string> = {
      class: `screenplay-element screenplay-element--${cssTypeName(type)}`,
      "data-screenplay-element": "true",
      "data-element-id": id,
      "data-element-type": type,
      // The format, which the line's text alone does not tell a screen reader.
      role: "group",
      "aria-roledescription": elementTypeLabels[type],
    };
    if (typeof node.attrs.sceneNumber === "string") {
      attrs["data-scene-number"] = node.attrs.sceneNumber;
    }
    return ["div", attrs, 0];
  },
  parseDOM: [
    {
      tag: "div[data-screenplay-element]",
      // Text inside the script's own elements is kept as it was, blanks and tabs included.
      preserveWhitespace: "full",
      getAttrs(dom) {
        const type = dom.getAttribute("data-element-type");
        return {
          id: dom.getAttribute("data-element-id") || crypto.randomUUID(),
          elementType: isElementType(type) ? type : "action",
        };
      },
    },
  ],
};

/** A parse rule on a style property that applies the mark when `test` accepts the value. */
function styleRule(style: string, test: (value: string) => boolean) {
  return { style, getAttrs: (value: string) => (test(value) ? null : false) };
}

/** A parse rule for a colour-carrying element: the mark only when the colour normalises. */
/**
 * A mark's element with a colour in one custom property. Colours arrive from documents and from
 * co-writers' steps, so only a "#rrggbb" or palette colour is set, and only through
 * `style.setProperty`: no text of theirs ever becomes style-sheet source.
 */
function coloredMark(
  tag: string,
  attrs: Record<string, string>,
  property: string,
  color: string | null,
): DOMOutputSpec {
  const dom = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) dom.setAttribute(name, value);
  if (color !== null) dom.style.setProperty(property, color);
  return { dom, contentDOM: dom };
}

function colorRule(tag: string, attribute: string): TagParseRule {
  return {
    tag,
    getAttrs(dom) {
      const color = normalizeHexColor(dom.getAttribute(attribute));
      return color === null ? false : { color };
    },
  };
}

const hasUnderline = (value: string) => value.includes("underline");
const hasLineThrough = (value: string) => value.includes("line-through");

const marks: Record<string, MarkSpec> = {
  tovik_note: {
    attrs: {
      id: {},
      text: { default: "" },
      color: { default: null },
      resolved: { default: false },
      extra: { default: null },
    },
    inclusive: false,
    excludes: "",
    toDOM(mark) {
      const { id, color, resolved } = mark.attrs;
      const attrs: Record<string, string> = {
        class: resolved === true ? "tovik-note is-resolved" : "tovik-note",
        "data-note-id": String(id),
      };
      if (typeof color === "string" && isHexColor(color)) {
        return coloredMark("span", attrs, "--note-color", color);
      }
      attrs["data-note-color"] = typeof color === "string" ? color : "yellow";
      return ["span", attrs, 0];
    },
  },
  bold: {
    toDOM: () => ["strong", 0],
    parseDOM: [
      { tag: "strong" },
      { tag: "b", getAttrs: (dom) => (dom.style.fontWeight !== "normal" ? null : false) },
      styleRule("font-weight", (value) => /^(bold(er)?|[6-9]\d\d)$/.test(value.trim())),
    ],
  },
  italic: {
    toDOM: () => ["em", 0],
    parseDOM: [{ tag: "em" }, { tag: "i" }, styleRule("font-style", (v) => v.trim() === "italic")],
  },
  underline: {
    toDOM: () => ["u", 0],
    parseDOM: [
      { tag: "u" },
      styleRule("text-decoration-line", hasUnderline),
      styleRule("text-decoration", hasUnderline),
    ],
  },
  strikethrough: {
    toDOM: () => ["s", 0],
    parseDOM: [
      { tag: "s" },
      { tag: "del" },
      { tag: "strike" },
      styleRule("text-decoration-line", hasLineThrough),
      styleRule("text-decoration", hasLineThrough),
    ],
  },
  highlight: {
    attrs: { color: {} },
    toDOM(mark) {
      const color = String(mark.attrs.color);
      const attrs = { class: "bv-highlight", "data-highlight": color };
      return coloredMark("mark", attrs, "--highlight-color", namedColorHex(color));
    },
    parseDOM: [colorRule("mark[data-highlight]", "data-highlight")],
  },
  tag: {
    attrs: { item: {} },
    inclusive: false,
    excludes: "",
    toDOM: (mark) => ["span", { class: "bv-tag", "data-tag-item": String(mark.attrs.item) }, 0],
  },
  revision: {
    attrs: { set: {} },
    inclusive: false,
    toDOM(mark) {
      const set = String(mark.attrs.set);
      // The set number names a style-sheet variable, so only digits get that far.
      const color = /^\d+$/.test(set) ? `var(--bv-revision-${set}, currentColor)` : null;
      return coloredMark(
        "span",
        { class: "bv-revision", "data-revision": set },
        "--revision-color",
        color,
      );
    },
  },
  text_color: {
    attrs: { color: {} },
    toDOM(mark) {
      const color = String(mark.attrs.color);
      const attrs = { class: "bv-text-color", "data-text-color": color };
      return coloredMark("span", attrs, "--text-color", namedColorHex(color));
    },
    parseDOM: [colorRule("span[data-text-color]", "data-text-color")],
  },
};

/** The script editor's schema. */
export const screenplaySchema = new Schema({
  nodes: {
    doc: {
      content: "screenplay_element+",
      attrs: {
        characters: { default: [] },
        images: { default: [] },
        breakdown: { default: {} },
        outline: { default: [] },
        outlineLayers: { default: [] },
      },
    },
    text: { group: "inline" },
    screenplay_element: screenplayElement,
  },
  marks,
});

/** The node type of one screenplay element. */
export const elementNodeType = screenplaySchema.nodes.screenplay_element!;
