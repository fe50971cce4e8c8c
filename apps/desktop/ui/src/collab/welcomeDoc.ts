/**
 * The editor document a `welcome` carries, sent as little as it can be. A guest opens the host's
 * whole document as its screenplay, which builds the very editor document the host holds in the
 * usual case: then a guest that says it builds its own (`buildsDoc` in its request) gets no
 * `doc` at all. Otherwise `doc` goes without the attributes that hold their defaults, which the
 * editor's schema fills back in when it reads the document, as older guests do too.
 */

import type { Attrs, Node, NodeType } from "prosemirror-model";
import { uppercaseElements } from "../editor/capitals/trueCapitals";
import { scriptToEditorDoc } from "../editor/convert/toEditor";
import type { BrevaneDocument } from "../model/document";
import { scriptContentOf } from "../model/scriptContent";

/** The editor document that opening `document` shows: its elements in their true capitals. */
export function openedEditorDoc(document: BrevaneDocument): Node {
  return scriptToEditorDoc(scriptContentOf(uppercaseElements(document).project));
}

/** The attributes a new node of `type` takes by default, once per type. */
const defaultsByType = new WeakMap<NodeType, Attrs>();
function defaultAttrsOf(type: NodeType): Attrs {
  let defaults = defaultsByType.get(type);
  if (!defaults) {
    defaults = type.create().attrs;
    defaultsByType.set(type, defaults);
  }
  return defaults;
}

/**
 * `doc` as JSON, its elements' attributes that equal their defaults left out. Only attributes
 * whose default is a plain value are left out, so that the schema's own default, filled in on
 * reading, is the same value.
 */
export function compactDocJSON(doc: Node): object {
  const content: object[] = [];
  doc.forEach((element) => {
    const attrs: Record<string, unknown> = {};
    const defaults = defaultAttrsOf(element.type);
    for (const [name, value] of Object.entries(element.attrs)) {
      const fallback: unknown = defaults[name];
      const plain = fallback === null || typeof fallback !== "object";
      const isDefault = Object.hasOwn(defaults, name) && plain;
      if (!isDefault || value !== fallback) attrs[name] = value;
    }
    const json: Record<string, unknown> = { type: element.type.name };
    if (Object.keys(attrs).length > 0) json.attrs = attrs;
    if (element.content.size > 0) json.content = element.content.toJSON();
    content.push(json);
  });
  return { type: doc.type.name, attrs: doc.attrs, content };
}

/**
 * The `doc` field of a welcome: none when the guest builds its editor document from `document`
 * and that build equals the host's `doc`; else the compact JSON. The check reads `document` as
 * the guest receives it, through JSON, so that a value JSON drops cannot tell the copies apart.
 */
export function welcomeDocField(
  doc: Node,
  document: BrevaneDocument,
  guestBuildsDoc: boolean,
): { doc?: object } {
  return guestBuildsDoc && buildsSameDoc(doc, document) ? {} : { doc: compactDocJSON(doc) };
}

/** The last answer of `buildsSameDoc`: guests let in one after another get the same script. */
let lastAnswer: { doc: Node; document: BrevaneDocument; same: boolean } | null = null;

/** Whether a guest opening `document`, as JSON brings it, builds `doc`. */
function buildsSameDoc(doc: Node, document: BrevaneDocument): boolean {
  if (lastAnswer?.doc === doc && lastAnswer.document === document) return lastAnswer.same;
  let same = false;
  try {
    same = openedEditorDoc(JSON.parse(JSON.stringify(document)) as BrevaneDocument).eq(doc);
  } catch {
    // A document the editor cannot build travels with its editor document.
  }
  lastAnswer = { doc, document, same };
  return same;
}
