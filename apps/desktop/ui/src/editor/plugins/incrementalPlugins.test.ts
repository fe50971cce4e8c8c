import { EditorState, Plugin, Selection, TextSelection, type Transaction } from "prosemirror-state";
import { ReplaceStep } from "prosemirror-transform";
import type { DecorationSet } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { seededRandom, type Random } from "../../../tests/support/seededRandom";
import {
  remoteCursorDecorations,
  remoteCursorsKey,
  remoteCursorsOf,
  remoteCursorsPlugin,
  setRemoteCursor,
} from "../../collab/remoteCursors";
import type { OutlineItem, ScreenplayElement } from "../../model/document";
import { scriptToEditorDoc } from "../convert/toEditor";
import { findKey, findMatches, findPlugin, setFindQuery, type FindQuery } from "../find/findPlugin";
import { allRemote, anyDocChanged, notARevisionMetaKey, remoteMetaKey } from "../meta";
import { focusNote, notesKey, notesPlugin } from "../notes/notesPlugin";
import { keepOutlineAttached, outlineFlagsKey, outlineFlagsPlugin } from "../outline/outlineFlags";
import {
  pageLockTracking,
  pageLockTrackingKey,
  replacePageLocks,
  trackedPageLocks,
} from "../revisions/pageLocks";
import { revisionLines } from "../revisions/revisionLayer";
import {
  changedTextRanges,
  revisionMarksKey,
  revisionMarksPlugin,
  type RevisionMarksOptions,
} from "../revisions/revisionMarks";
import {
  characterHighlightDecorations,
  characterHighlightKey,
  characterHighlightPlugin,
} from "../scenes/characterHighlight";
import { screenplaySchema } from "../schema";
import { changedRanges, trueCapitalsPlugin, upperCaseSameLength } from "../capitals/trueCapitals";
import type { ElementType } from "../../model/elementTypes";
import { uniqueElementIds, uniqueElementIdsKey } from "./uniqueElementIds";
import { decorationOptions } from "../decorationOptions";

// The plug-ins that redo their work only where a transaction touched the script must end every
// edit where a fresh computation over the whole script ends. One driver runs a few hundred random
// edits (fixed seed) with Revision Mode on against each case of the table and compares after
// every edit. A collaborator's edit arrives with what its own plug-ins appended to it, as a live
// session sends it.

const types = ["scene_heading", "action", "character", "dialogue", "parenthetical", "transition"];
// Each scene holds three speeches in a row, the second and third cued as dual dialogue, so that
// one retyped element moves the pairing of its neighbours.
const scene = [
  "scene_heading",
  "action",
  "character",
  "dialogue",
  "character",
  "parenthetical",
  "dialogue",
  "character",
  "dialogue",
  "transition",
];
const names = ["MARA", "IVO", "RUTH"];

function script(): ScreenplayElement[] {
  return Array.from({ length: 160 }, (_, i) => ({
    id: `e${i}`,
    type: scene[i % scene.length]!,
    text:
      i % 7 === 3
        ? ""
        : scene[i % scene.length] === "character"
          ? names[i % names.length]!
          : `Element ${i} says something short.`,
    ...(i % 10 === 4 || i % 10 === 7 ? { dual_dialogue: true } : {}),
    ...(i % 23 === 5 ? { page_locks: [{ label: `${i}`, offset: i % 7 === 3 ? 0 : 3 }] } : {}),
  })) as ScreenplayElement[];
}

/**
 * Outline items at every scene heading and a second level from each speech to the next, stored
 * in reverse with one item of an element that is gone: the first edit puts them right.
 */
const outline = (elements: ScreenplayElement[]): OutlineItem[] => [
  { id: "lost", level: 1, title: "", element_id: "gone" },
  ...elements
    .flatMap((element, i): OutlineItem[] => {
      if (i % 10 === 0) return [{ id: `o${i}`, level: 1, title: `${i}`, element_id: element.id }];
      if (i % 10 !== 2) return [];
      return [
        { id: `o${i}`, level: 2, title: "", element_id: element.id, end_element_id: `e${i + 5}` },
      ];
    })
    .reverse(),
];

const revisionSets = [{ id: 1, name: "Blue", color: "#3b6fd8" }];
const revisions = (): RevisionMarksOptions => ({
  revisions: { mode: true, current: 1, sets: revisionSets },
});
const noteMark = (id: string) =>
  screenplaySchema.marks.tovik_note!.create({ id, text: id, color: "yellow", resolved: false });

/** The start of element `index` and the positions inside it. */
function element(state: EditorState, index: number) {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += state.doc.child(i).nodeSize;
  const size = state.doc.child(index).content.size;
  return { pos, start: pos + 1, end: pos + 1 + size, size };
}

/** One random edit of `state`, or null when the drawn kind does not apply there. */
function randomEdit(state: EditorState, rng: Random): Transaction | null {
  const count = state.doc.childCount;
  // Half the edits fall where another writer's caret is, when there is one.
  const carets = [...(remoteCursorsOf(state)?.values() ?? [])];
  const caret = carets.length > 0 && rng.chance(0.5) ? carets[rng.below(carets.length)] : null;
  const index = caret
    ? state.doc.resolve(Math.min(caret.head, state.doc.content.size)).index(0) % count
    : rng.below(count);
  const at = element(state, index);
  const inside = at.start + rng.below(at.size + 1);
  const tr = state.tr;
  switch (rng.below(13)) {
    case 0:
    case 1:
      return tr.insertText(["x", " more words", "I"][rng.below(3)]!, inside);
    case 2:
      return at.size > 0 ? tr.delete(inside, Math.min(at.end, inside + 1 + rng.below(5))) : null;
    case 3:
      return tr.split(inside);
    case 4: {
      if (index + 1 >= count) return null;
      return tr.delete(Math.max(at.start, at.end - rng.below(3)), at.end + 1 + rng.below(3));
    }
    case 5:
      return tr.setNodeAttribute(at.pos, "elementType", types[rng.below(types.length)]!);
    case 6:
      return tr.insert(element(state, rng.below(count)).pos, state.doc.child(index));
    case 7: {
      const offset = rng.below(at.size + 1);
      return tr
        .setNodeAttribute(at.pos, "pageLocks", [{ label: `L${rng.below(99)}`, offset }])
        .setMeta(notARevisionMetaKey, true);
    }
    case 8:
      return at.size > 0 ? tr.addMark(at.start, inside, noteMark(`n${rng.below(4)}`)) : null;
    case 9:
      return index + 2 < count ? tr.delete(at.pos, element(state, index + 2).pos) : null;
    case 10:
      return tr.setNodeAttribute(
        at.pos,
        "dualDialogue",
        !state.doc.child(index).attrs.dualDialogue,
      );
    case 11: {
      // A one-character selection, after typing or not: now and then a find match.
      if (at.size === 0) return null;
      if (rng.chance(0.5)) tr.insertText("e", inside);
      const from = tr.mapping.map(at.start + rng.below(at.size));
      return tr.setSelection(TextSelection.create(tr.doc, from, from + 1));
    }
    default: {
      const who = rng.below(3);
      const cursor = {
        id: `w${who}`,
        name: `W${who}`,
        color: "#336699",
        host: false,
        head: inside,
      };
      const editor = {
        state,
        updateState: () => {},
        dispatch: (sent: Transaction) =>
          void tr.setMeta(remoteCursorsKey, sent.getMeta(remoteCursorsKey)),
      };
      setRemoteCursor(editor, { ...cursor, anchor: element(state, rng.below(count)).start });
      return tr.setMeta("addToHistory", false);
    }
  }
}

/** Every decoration of `set` as plain values, in order. */
function drawn(set: DecorationSet | undefined) {
  return (set?.find() ?? [])
    .map((d) => {
      const { attrs } = (d as unknown as { type: { attrs?: unknown } }).type;
      return JSON.stringify([d.from, d.to, decorationOptions(d).key ?? null, attrs ?? null]);
    })
    .sort();
}

/** A fresh state over the same document and selection with the same plug-ins. */
const fresh = (state: EditorState) =>
  EditorState.create({ doc: state.doc, selection: state.selection, plugins: state.plugins });

/** Page-lock tracking computed over the whole script, as the incremental one must agree with. */
const wholePageLocks = new Plugin({
  appendTransaction(transactions, oldState, newState) {
    if (allRemote(transactions)) return null;
    if (!transactions.some((tr) => tr.steps.some((s) => s instanceof ReplaceStep))) return null;
    const tr = newState.tr;
    replacePageLocks(tr, trackedPageLocks(oldState.doc, newState.doc, transactions));
    return tr.docChanged ? tr.setMeta(notARevisionMetaKey, true) : null;
  },
});

const upper = (type: ElementType) => type === "scene_heading" || type === "character";

/** Capitals of the upper-case elements a local change touched, found by a walk over the script. */
const wholeCapitals = new Plugin({
  appendTransaction(transactions, _before, state) {
    if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
    const tr = state.tr;
    const done = new Set<number>();
    for (const [from, to] of changedRanges(transactions)) {
      state.doc.nodesBetween(from, Math.max(from, to), (node, pos) => {
        if (done.has(pos) || !upper(node.attrs.elementType as ElementType)) return false;
        done.add(pos);
        node.forEach((text, offset) => {
          const capitals = upperCaseSameLength(text.text!);
          if (capitals === text.text) return;
          const at = pos + 1 + offset;
          tr.replaceWith(at, at + capitals.length, screenplaySchema.text(capitals, text.marks));
        });
        return false;
      });
    }
    return tr.docChanged
      ? tr.setMeta("trueCapitals", true).setMeta(notARevisionMetaKey, true)
      : null;
  },
});

/** Revision marks taken off every text a counted change typed, with Revision Mode off. */
const wholeRevisionRemoval = new Plugin({
  appendTransaction(transactions, _before, state) {
    if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
    const tr = state.tr;
    for (const { from, to } of changedTextRanges(transactions))
      if (to > from) tr.removeMark(from, to, screenplaySchema.marks.revision!);
    return tr.docChanged ? tr.setMeta(notARevisionMetaKey, true) : null;
  },
});

/** Outline items kept attached by a check over the whole script, as the plug-in must agree with. */
const wholeOutline = new Plugin({
  appendTransaction(transactions, before, after) {
    if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
    const items = keepOutlineAttached(transactions, before, after);
    return items ? after.tr.setDocAttribute("outline", items) : null;
  },
});

const colors = new Map([
  ["MARA", "blue"],
  ["IVO", "red"],
]);
const query: FindQuery = {
  text: "e",
  matchCase: false,
  wholeWord: false,
  elementTypes: ["action", "character", "dialogue"],
};

interface Case {
  name: string;
  plugins: () => Plugin[];
  /** The revisions settings of both sides (Revision Mode on by default). */
  revisions?: () => RevisionMarksOptions;
  /** What the case opens before the edits start. */
  open?: (tr: Transaction) => Transaction;
  /** Plug-ins doing the same over the whole script; the documents must stay equal. */
  whole?: () => Plugin[];
  /** The incremental state and a fresh computation of it. */
  compare: (state: EditorState) => [unknown, unknown];
}

const cases: Case[] = [
  {
    name: "page-lock tracking",
    plugins: () => [pageLockTracking()],
    whole: () => [wholePageLocks],
    compare: (state) => [
      pageLockTrackingKey.getState(state),
      pageLockTrackingKey.getState(fresh(state)),
    ],
  },
  {
    name: "unique element ids",
    plugins: () => [uniqueElementIds()],
    compare: (state) => [
      uniqueElementIdsKey.getState(state),
      uniqueElementIdsKey.getState(fresh(state)),
    ],
  },
  {
    name: "notes",
    plugins: () => [notesPlugin(() => () => {})],
    compare: (state) => {
      const focused = notesKey.getState(state)!.focused;
      const again = fresh(state).apply(focusNote(fresh(state).tr, focused));
      return [
        drawn(notesKey.getState(state)!.decorations),
        drawn(notesKey.getState(again)!.decorations),
      ];
    },
  },
  {
    name: "remote cursors",
    plugins: () => [remoteCursorsPlugin()],
    compare: (state) => [
      drawn(remoteCursorsKey.getState(state)!.decorations),
      drawn(remoteCursorDecorations(remoteCursorsOf(state)!.values(), state.doc)),
    ],
  },
  {
    name: "revision lines",
    plugins: () => [],
    compare: (state) => [revisionMarksKey.getState(state), revisionLines(state.doc, "letter")],
  },
  {
    name: "automatic revision marks with Revision Mode off",
    plugins: () => [],
    revisions: () => ({ revisions: { mode: false, current: 1, sets: revisionSets } }),
    // Marked text for the typing to take its marks from.
    open: (tr) => tr.addMark(40, 400, screenplaySchema.marks.revision!.create({ set: 1 })),
    whole: () => [wholeRevisionRemoval],
    compare: (state) => [revisionMarksKey.getState(state), revisionLines(state.doc, "letter")],
  },
  {
    name: "true capitals",
    plugins: () => [trueCapitalsPlugin(upper)],
    whole: () => [wholeCapitals],
    compare: (state) => [revisionMarksKey.getState(state), revisionLines(state.doc, "letter")],
  },
  {
    name: "outline flags",
    plugins: () => [outlineFlagsPlugin(() => ({ flags: true, onOpen: () => {} }))],
    whole: () => [wholeOutline],
    compare: (state) => [
      drawn(outlineFlagsKey.getState(state)),
      drawn(outlineFlagsKey.getState(fresh(state))),
    ],
  },
  {
    name: "character highlight",
    plugins: () => [characterHighlightPlugin(() => ({ colors }))],
    compare: (state) => [
      drawn(characterHighlightKey.getState(state)),
      drawn(characterHighlightDecorations(state.doc, colors)),
    ],
  },
  {
    name: "find",
    plugins: () => [findPlugin()],
    open: (tr) => setFindQuery(tr, query),
    compare: (state) => {
      const found = findKey.getState(state)!;
      const again = fresh(state);
      const computed = findKey.getState(again.apply(setFindQuery(again.tr, query)))!;
      expect(found.matches).toEqual(findMatches(state.doc, query));
      return [
        [found.current, drawn(found.decorations)],
        [computed.current, drawn(computed.decorations)],
      ];
    },
  },
];

/**
 * `tr` as it arrives from a collaborator whose copy equals `state`: with the steps its own
 * plug-ins appended, marked remote.
 */
function asReceived(state: EditorState, tr: Transaction): Transaction {
  if (!tr.docChanged) return tr.setMeta(remoteMetaKey, true);
  const sent = state.applyTransaction(tr);
  const received = state.tr;
  for (const step of sent.transactions.flatMap((t) => t.steps)) received.step(step);
  if (tr.selectionSet)
    received.setSelection(Selection.fromJSON(received.doc, sent.state.selection.toJSON()));
  return received.setMeta(remoteMetaKey, true).setMeta("addToHistory", false);
}

describe("incremental plug-ins", () => {
  it.each(cases)("$name agrees with a whole-script computation after every edit", (c) => {
    const rng = seededRandom(51);
    const elements = script();
    const doc = scriptToEditorDoc({ elements, outline: outline(elements) });
    const withRevisions = (plugins: Plugin[]) => [
      revisionMarksPlugin(c.revisions ?? revisions),
      ...plugins,
    ];
    let state = EditorState.create({ doc, plugins: withRevisions(c.plugins()) });
    let whole = c.whole ? EditorState.create({ doc, plugins: withRevisions(c.whole()) }) : null;
    const seed = state.tr;
    seed.addMark(3, 9, noteMark("n0")).addMark(200, 230, noteMark("n1"));
    state = state.apply((c.open?.(seed) ?? seed).setMeta(notesKey, { focused: "n1" }));
    if (whole) {
      const same = whole.tr.addMark(3, 9, noteMark("n0")).addMark(200, 230, noteMark("n1"));
      whole = whole.apply(c.open?.(same) ?? same);
    }
    let applied = 0;
    for (let round = 0; applied < 400 && round < 2000; round += 1) {
      let tr = randomEdit(state, rng);
      if (!tr) continue;
      if (rng.chance(0.3)) tr.setSelection(TextSelection.near(tr.doc.resolve(tr.mapping.map(1))));
      if (rng.chance(0.15)) tr = asReceived(state, tr);
      applied += 1;
      state = state.apply(tr);
      if (whole) {
        const same = whole.tr;
        for (const step of tr.steps) same.step(step);
        for (const key of [remoteMetaKey, notARevisionMetaKey])
          if (tr.getMeta(key) !== undefined) same.setMeta(key, tr.getMeta(key));
        whole = whole.apply(same);
        expect(state.doc.toJSON(), `edit ${applied}`).toEqual(whole.doc.toJSON());
      }
      const [incremental, computed] = c.compare(state);
      expect(
        incremental,
        `edit ${applied} after ${JSON.stringify(tr.steps[0]?.toJSON() ?? null)}`,
      ).toEqual(computed);
    }
    expect(applied).toBe(400);
  });
});
