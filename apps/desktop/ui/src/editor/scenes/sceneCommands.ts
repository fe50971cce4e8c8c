/**
 * Scene commands: the ranges of scenes, moving, inserting, deleting and omitting them, changing
 * headings and stored numbers. Each is one transaction, so the navigator, index cards and Beat
 * Board change the script undoably and in step with collaborators.
 */

import type { Node } from "prosemirror-model";
import { Selection, TextSelection, type Command, type EditorState } from "prosemirror-state";
import { elementTypeOf } from "../commands/caretElement";
import { editorDocToElements, notesOfDoc, stylesOfNode } from "../convert/fromEditor";
import { scriptToEditorDoc } from "../convert/toEditor";
import { notARevisionMetaKey } from "../meta";
import type { OmittedScene, ScreenplayElement } from "../../model/document";
import { isActBoundary, isStructuralType } from "../../model/elementTypes";

/** The text an omitted scene's heading shows. */
export const omittedText = "OMITTED";

/** A scene: the document range from its heading to the next heading or act element. */
interface SceneRange {
  /** Element index of the heading. */
  index: number;
  /** Element index after the scene's last element. */
  endIndex: number;
  from: number;
  to: number;
}

/** The ranges of the scenes of `doc`, in order. */
export function sceneRanges(doc: Node): SceneRange[] {
  const scenes: SceneRange[] = [];
  let open: SceneRange | null = null;
  doc.forEach((node, pos, index) => {
    const type = elementTypeOf(node);
    if (type === "scene_heading" || isActBoundary(type)) {
      if (open) {
        open.endIndex = index;
        open.to = pos;
        open = null;
      }
    }
    if (type === "scene_heading") {
      open = { index, endIndex: doc.childCount, from: pos, to: doc.content.size };
      scenes.push(open);
    }
  });
  return scenes;
}

/** Moves scene `from` so that it becomes scene `to`; act elements between scenes stay. */
export function moveSceneCommand(from: number, to: number): Command {
  return (state, dispatch) => {
    const scenes = sceneRanges(state.doc);
    if (!scenes[from] || !scenes[to]) return false;
    if (from === to) return true;
    if (dispatch) {
      const moved = scenes[from]!;
      const content = state.doc.slice(moved.from, moved.to).content;
      const size = moved.to - moved.from;
      const tr = state.tr;
      let start: number;
      if (to > from) {
        // Insert after the target first: the moved range before it keeps its positions.
        const target = scenes[to]!.to;
        tr.insert(target, content).delete(moved.from, moved.to);
        start = target - size;
      } else {
        start = scenes[to]!.from;
        tr.delete(moved.from, moved.to).insert(start, content);
      }
      dispatch(tr.setSelection(TextSelection.create(tr.doc, start + 1)).scrollIntoView());
    }
    return true;
  };
}

/** What a new scene holds. */
interface NewScene {
  id: string;
  heading: string;
  action?: string;
}

/** Inserts a scene before scene `index` (at the end when there is none); caret after the heading. */
export function insertSceneCommand(index: number, scene: NewScene): Command {
  return (state, dispatch) => {
    if (!dispatch) return true;
    const type = state.schema.nodes.screenplay_element!;
    const text = (t: string) => (t === "" ? [] : [state.schema.text(t)]);
    const nodes = [
      type.create({ id: scene.id, elementType: "scene_heading" }, text(scene.heading)),
    ];
    if (scene.action !== undefined) {
      nodes.push(
        type.create({ id: crypto.randomUUID(), elementType: "action" }, text(scene.action)),
      );
    }
    const { doc } = state;
    const single = doc.childCount === 1 && doc.firstChild!.content.size === 0;
    const at = single ? 0 : (sceneRanges(doc)[index]?.from ?? doc.content.size);
    const tr = single
      ? state.tr.replaceWith(0, doc.content.size, nodes)
      : state.tr.insert(at, nodes);
    const end = at + 1 + scene.heading.length;
    dispatch(tr.setSelection(TextSelection.create(tr.doc, end)).scrollIntoView());
    return true;
  };
}

/** Changes to scene headings; an empty synopsis clears it, a missing colour clears it. */
export interface SceneChanges {
  synopsis?: string;
  color?: string | null;
  heading?: string;
}

/** Applies `changes` to the listed scene headings; false when none of the ids is a heading. */
export function updateSceneHeadings(ids: readonly string[], changes: SceneChanges): Command {
  return (state, dispatch) => {
    const targets: { node: Node; pos: number }[] = [];
    state.doc.forEach((node, pos) => {
      if (elementTypeOf(node) === "scene_heading" && ids.includes(String(node.attrs.id))) {
        targets.push({ node, pos });
      }
    });
    if (targets.length === 0) return false;
    const tr = state.tr;
    for (const { node, pos } of targets.reverse()) {
      if (changes.synopsis !== undefined) {
        const synopsis = changes.synopsis === "" ? null : changes.synopsis;
        if (synopsis !== node.attrs.synopsis) tr.setNodeAttribute(pos, "synopsis", synopsis);
      }
      if ("color" in changes) {
        const color = changes.color || null;
        if (color !== node.attrs.sceneColor) tr.setNodeAttribute(pos, "sceneColor", color);
      }
      if (changes.heading !== undefined && changes.heading !== node.textContent) {
        // Marks that ran over the whole old heading carry over to the new one.
        let whole = node.firstChild?.marks ?? [];
        node.forEach((child) => {
          whole = whole.filter((mark) => mark.isInSet(child.marks));
        });
        const content = changes.heading === "" ? [] : [state.schema.text(changes.heading, whole)];
        tr.replaceWith(pos + 1, pos + 1 + node.content.size, content);
      }
    }
    if (tr.docChanged) dispatch?.(tr);
    return true;
  };
}

/** Deletes scene `index`; a script left empty becomes one empty scene heading. */
export function deleteSceneCommand(index: number): Command {
  return (state, dispatch) => {
    const scene = sceneRanges(state.doc)[index];
    if (!scene) return false;
    if (dispatch) {
      const tr = state.tr;
      if (scene.from === 0 && scene.to === state.doc.content.size) {
        const heading = state.schema.nodes.screenplay_element!.create({
          id: crypto.randomUUID(),
          elementType: "scene_heading",
        });
        tr.replaceWith(0, state.doc.content.size, heading);
      } else tr.delete(scene.from, scene.to);
      const near = Math.min(scene.from, tr.doc.content.size);
      dispatch(tr.setSelection(Selection.near(tr.doc.resolve(near))).scrollIntoView());
    }
    return true;
  };
}

/** Whether scene `index`'s heading holds an omitted record. */
export function isSceneOmitted(state: EditorState, index: number): boolean {
  const scene = sceneRanges(state.doc)[index];
  return !!scene && state.doc.child(scene.index).attrs.omittedScene != null;
}

/** Marks `from`–`to` of a transaction with the open revision pass. */
type MarkRevised = (tr: import("prosemirror-state").Transaction, from: number, to: number) => void;

/**
 * Omits scene `index` (its elements go into the heading's record, which reads "OMITTED") or
 * restores it. `markRevised`, when given, marks what changed with the open revision pass.
 */
export function toggleOmittedScene(index: number, markRevised?: MarkRevised): Command {
  return (state, dispatch) => {
    const scene = sceneRanges(state.doc)[index];
    if (!scene) return false;
    if (!dispatch) return true;
    const heading = state.doc.child(scene.index);
    const record = heading.attrs.omittedScene as OmittedScene | null;
    const tr = state.tr.setMeta(notARevisionMetaKey, true);
    const headingStart = scene.from + 1;
    if (!record) {
      const kept: Node[] = [];
      const collected: Node[] = [];
      for (let i = scene.index + 1; i < scene.endIndex; i += 1) {
        const node = state.doc.child(i);
        const type = elementTypeOf(node);
        (isStructuralType(type) || type === "end_of_script" ? kept : collected).push(node);
      }
      const omitted: OmittedScene = { text: heading.textContent };
      const styles = stylesOfNode(heading);
      if (styles.length > 0) omitted.styles = styles;
      if (collected.length > 0) {
        const part = state.schema.topNodeType.create(null, collected);
        omitted.elements = editorDocToElements(part).map((element) => {
          const { page_locks: _locks, ...rest } = element;
          return rest as ScreenplayElement;
        });
        const notes = notesOfDoc(part);
        if (notes.length > 0) omitted.notes = notes;
      }
      const afterHeading = scene.from + heading.nodeSize;
      tr.replaceWith(afterHeading, scene.to, kept);
      tr.replaceWith(
        headingStart,
        headingStart + heading.content.size,
        state.schema.text(omittedText),
      );
      tr.setNodeAttribute(scene.from, "omittedScene", omitted);
      const end = headingStart + omittedText.length;
      markRevised?.(tr, headingStart, end);
      dispatch(tr.setSelection(TextSelection.create(tr.doc, end)).scrollIntoView());
      return true;
    }
    const rebuilt = scriptToEditorDoc({
      elements: [
        {
          id: String(heading.attrs.id),
          type: "scene_heading",
          text: record.text,
          styles: record.styles,
        },
        ...(record.elements ?? []),
      ],
      notes: record.notes ?? [],
    });
    const restoredHeading = rebuilt.firstChild!;
    const rest: Node[] = [];
    rebuilt.forEach((node, _pos, i) => {
      if (i > 0) rest.push(node);
    });
    tr.replaceWith(headingStart, headingStart + heading.content.size, restoredHeading.content);
    tr.setNodeAttribute(scene.from, "omittedScene", null);
    const afterHeading = tr.doc.resolve(scene.from).nodeAfter!.nodeSize + scene.from;
    tr.insert(afterHeading, rest);
    const restoredSize = rest.reduce((size, node) => size + node.nodeSize, 0);
    markRevised?.(tr, scene.from, afterHeading + restoredSize);
    dispatch(tr.setSelection(TextSelection.create(tr.doc, headingStart)).scrollIntoView());
    return true;
  };
}

/** The stored number of each scene heading, or null. */
export function sceneNumbers(state: EditorState): (string | null)[] {
  return sceneRanges(state.doc).map((scene) => {
    const number: unknown = state.doc.child(scene.index).attrs.sceneNumber;
    return typeof number === "string" ? number : null;
  });
}

/** Sets the i-th heading's stored number to `numbers[i]` where given and different. */
export function setSceneNumbersCommand(numbers: readonly (string | null | undefined)[]): Command {
  return (state, dispatch) => {
    if (!dispatch) return true;
    const tr = state.tr;
    sceneRanges(state.doc).forEach((scene, i) => {
      const number = numbers[i];
      if (number === undefined || number === state.doc.child(scene.index).attrs.sceneNumber) return;
      tr.setNodeAttribute(scene.from, "sceneNumber", number);
    });
    if (tr.docChanged) dispatch(tr);
    return true;
  };
}

/** The index of the scene holding the selection: headings starting before it, minus one. */
export function currentSceneIndex(state: EditorState): number {
  const at = state.selection.from;
  return sceneRanges(state.doc).filter((scene) => scene.from < at).length - 1;
}
