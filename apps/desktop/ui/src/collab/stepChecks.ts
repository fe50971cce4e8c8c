/**
 * The host's check of a guest's editing steps: the steps are applied to a scratch copy of the
 * host's script first, and the script they would leave behind is held to the rules a save
 * applies (see documentChecks), so that no guest can leave the host with a screenplay that does
 * not save. Only what the steps changed is looked at again: the replaced elements, the notes when
 * an element with notes changed, and the document attributes a step set; element ids are
 * counted across the whole script, the count carried from one check to the next.
 */

import type { Node } from "prosemirror-model";
import { Transform, type Step } from "prosemirror-transform";
import { changedChildren } from "../editor/changedChildren";
import { editorDocToScript } from "../editor/convert/fromEditor";
import { styleMarkNames } from "../editor/convert/toEditor";
import { changedSpan } from "../model/changedSpan";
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
  if (!idsHold(after)) return idProblem(after);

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

/** The first element, in order, without an id, with another's id or of no element type. */
function idProblem(doc: Node): string | null {
  const ids = new Set<unknown>();
  let problem: string | null = null;
  doc.forEach((node, _offset, index) => {
    if (problem) return;
    const { id, elementType } = node.attrs;
    if (typeof id !== "string" || id === "") problem = `element ${index} has no id`;
    else if (ids.has(id)) problem = "element ids must be unique";
    else if (!isElementType(elementType)) problem = `element ${index} is not an element type`;
    ids.add(id);
  });
  return problem;
}

/** The element ids of a script: how many elements hold each, and the elements that break a rule. */
interface IdTally {
  doc: Node;
  counts: Map<string, number>;
  /** Ids that more than one element holds. */
  repeated: number;
  /** Elements without an id or of no element type. */
  broken: number;
}

/**
 * The tally of the script checked last. A guest's change replaces a few elements of the script
 * the host checked the change before, so the next tally is this one with those elements taken
 * out and their successors counted in, instead of a count of the whole script.
 */
let lastTally: IdTally | null = null;

function count(tally: IdTally, node: Node, delta: 1 | -1): void {
  const { id, elementType } = node.attrs;
  if (typeof id !== "string" || id === "" || !isElementType(elementType)) tally.broken += delta;
  if (typeof id !== "string" || id === "") return;
  const before = tally.counts.get(id) ?? 0;
  const after = before + delta;
  if (after === 0) tally.counts.delete(id);
  else tally.counts.set(id, after);
  if (before <= 1 && after > 1) tally.repeated += 1;
  if (before > 1 && after <= 1) tally.repeated -= 1;
}

/** Whether every element of `doc` has an id of its own and an element type. */
function idsHold(doc: Node): boolean {
  let tally = lastTally;
  const span = tally && changedSpan(tally.doc.content.content, doc.content.content);
  if (tally && span && span.endOld - span.from + (span.endNew - span.from) <= doc.childCount / 4) {
    for (let index = span.from; index < span.endOld; index++)
      count(tally, tally.doc.child(index), -1);
    for (let index = span.from; index < span.endNew; index++) count(tally, doc.child(index), 1);
    tally.doc = doc;
  } else {
    tally = { doc, counts: new Map(), repeated: 0, broken: 0 };
    for (let index = 0; index < doc.childCount; index++) count(tally, doc.child(index), 1);
  }
  lastTally = tally;
  return tally.repeated === 0 && tally.broken === 0;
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
