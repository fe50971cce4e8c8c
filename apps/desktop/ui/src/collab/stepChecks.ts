/**
 * The host's check of a guest's editing steps: the steps are applied to a scratch copy of the
 * host's script first, and the script they would leave behind is held to the rules a save
 * applies (see documentChecks), so that no guest can leave the host with a screenplay that does
 * not save. Only what the steps changed is looked at again: the replaced elements, the notes when
 * an element with notes changed, and the document attributes a step set; element ids are
 * compared across the whole script, which is one pass over the top-level nodes.
 */

import type { Node } from "prosemirror-model";
import { Transform, type Step } from "prosemirror-transform";
import { changedChildren } from "../editor/changedChildren";
import { editorDocToScript } from "../editor/convert/fromEditor";
import { styleMarkNames } from "../editor/convert/toEditor";
import { isHexColor } from "../model/colors";
import { isElementType } from "../model/elementTypes";
import { element, scriptChecks } from "./documentChecks";
import { elementRules, pageLabelsUnique, planningLines, recordRules } from "./saveRules";

/**
 * Why the steps may not be applied to `doc`, or null when the script they make keeps every rule.
 * `passes` are the ids of the host's revision passes, which revision marks must name. Steps that
 * do not apply at all pass here: receiving them fails the same way, and the session answers that
 * differently.
 */
export function checkGuestSteps(
  doc: Node,
  steps: readonly Step[],
  passes: ReadonlySet<number>,
): string | null {
  const tr = new Transform(doc);
  try {
    for (const step of steps) if (tr.maybeStep(step).failed) return null;
  } catch {
    // A step reaching outside the document throws rather than fails.
    return null;
  }
  return tr.docChanged ? checkChangedScript(doc, tr.doc, passes) : null;
}

/** The rules over what `after` changed of `before`. */
export function checkChangedScript(
  before: Node,
  after: Node,
  passes: ReadonlySet<number>,
): string | null {
  const ids = new Set<unknown>();
  let problem: string | null = null;
  after.forEach((node, _offset, index) => {
    if (problem) return;
    const { id, elementType } = node.attrs;
    if (typeof id !== "string" || id === "") problem = `element ${index} has no id`;
    else if (ids.has(id)) problem = "element ids must be unique";
    else if (!isElementType(elementType)) problem = `element ${index} is not an element type`;
    ids.add(id);
  });
  if (problem) return problem;

  const script = editorDocToScript(after);
  const attrsChanged = after.attrs !== before.attrs;
  const changed: (keyof typeof script)[] = ["notes"];
  if (attrsChanged) changed.push("characters", "images", "breakdown", "outline", "outline_layers");
  for (const key of changed) {
    const found = scriptChecks[key]!(script[key], `project.${key}`);
    if (found) return found;
  }
  // Pictures and breakdown items are document attributes that unchanged elements may name, so a
  // change of the attributes holds every element to them again.
  const context = {
    passes,
    images: new Set(script.images.map((image) => image.id)),
    items: new Set((script.breakdown.items ?? []).map((item) => item.id)),
  };
  const { from, endNew } = attrsChanged
    ? { from: 0, endNew: after.childCount }
    : changedChildren(before, after);
  for (let index = from; index < endNew; index++) {
    const where = `project.elements[${index}]`;
    const record = script.elements[index]!;
    const found =
      element(record, where) ??
      checkColourMarks(after.child(index), where) ??
      elementRules(record, context, where);
    if (found) return found;
  }
  // Outline items name elements that a step may take away, so these run on every change.
  return (
    pageLabelsUnique(script.elements) ??
    recordRules(script) ??
    (attrsChanged ? planningLines(script) : null)
  );
}

const colourMarks: ReadonlySet<string> = new Set([styleMarkNames.color, styleMarkNames.highlight]);

/**
 * The colour and highlight marks of an element carry "#rrggbb": the conversion to the document
 * would drop any other value, and the editor would draw it.
 */
function checkColourMarks(node: Node, where: string): string | null {
  let problem: string | null = null;
  node.forEach((child) => {
    for (const mark of child.marks)
      if (colourMarks.has(mark.type.name) && !isHexColor(String(mark.attrs.color)))
        problem = `${where} has a colour mark without a #rrggbb colour`;
  });
  return problem;
}
