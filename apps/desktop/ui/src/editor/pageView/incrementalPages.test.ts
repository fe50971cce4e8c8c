import { EditorState, type Transaction } from "prosemirror-state";
import { DecorationSet } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { generateFeatureScript } from "../../../tests/support/featureScript";
import { seededRandom, type Random } from "../../../tests/support/seededRandom";
import { paginateScript } from "../../pagination";
import { elementTypes } from "../../model/elementTypes";
import type { ScreenplayElement } from "../../model/document";
import { elementsToEditorDoc } from "../convert/toEditor";
import {
  decorationKey,
  pageBreakDecorations,
  pageBreaksKey,
  pageBreaksPlugin,
  paginationOf,
  type PageBreaksOptions,
} from "./pageBreaks";
import { paginationElementsOf } from "./pageElements";

// The page view paginates again only from the page of an edit and carries the rest over. After
// every one of a few hundred random edits across the generated feature script (fixed seed) its
// pagination must equal a full pagination of the same document, and its decorations (mapped and
// partly replaced) a fresh drawing. The script comes from the native generator of the build
// folder (BREVANE_BUILD_DIR, default build/); without it the test fails.

function featureElements(): ScreenplayElement[] {
  const file = generateFeatureScript() as { project: { elements: ScreenplayElement[] } };
  return file.project.elements;
}

const texts = [
  "x",
  " and then",
  ". A new sentence begins. ",
  "a long stretch of words that wraps across the line and onto the next one of the page, ".repeat(
    3,
  ),
];

const speechTypes = ["character", "dialogue", "parenthetical", "lyrics", "scene_heading"];

type Edit = (state: EditorState, at: (index: number) => number) => Transaction | null;

/** The edits, each on an element picked at random; null when it does not apply there. */
function edits(rng: Random): [string, Edit][] {
  // Half the edits fall on or next to the first element of a page, where the runs part and meet.
  const pick = (state: EditorState) => {
    const breaks = paginationOf(state)?.breaks ?? [];
    if (breaks.length === 0 || rng.chance(0.5)) return rng.below(state.doc.childCount);
    const at = breaks[rng.below(breaks.length)]!.elementIndex - 1 + rng.below(3);
    return Math.max(0, Math.min(state.doc.childCount - 1, at));
  };
  const setAttrs = (state: EditorState, index: number, attrs: object, pos: number) =>
    state.tr.setNodeMarkup(pos, null, { ...state.doc.child(index).attrs, ...attrs });
  return [
    [
      "insert",
      (s, at) => {
        const i = pick(s);
        const offset = rng.below(s.doc.child(i).content.size + 1);
        return s.tr.insertText(texts[rng.below(texts.length)]!, at(i) + 1 + offset);
      },
    ],
    [
      "delete",
      (s, at) => {
        const i = pick(s);
        const size = s.doc.child(i).content.size;
        const from = rng.below(size + 1);
        const to = Math.min(size, from + 1 + rng.below(40));
        return from < to ? s.tr.delete(at(i) + 1 + from, at(i) + 1 + to) : null;
      },
    ],
    [
      "delete across elements",
      (s, at) => {
        const i = pick(s);
        const j = Math.min(s.doc.childCount - 1, i + 1 + rng.below(3));
        if (j === i) return null;
        return s.tr.delete(at(i) + 1 + rng.below(s.doc.child(i).content.size + 1), at(j) + 1);
      },
    ],
    [
      "type change",
      (s, at) => {
        const i = pick(s);
        // Types that join or part speeches and scenes more often than the others.
        const types = rng.chance(0.5) ? elementTypes : speechTypes;
        return setAttrs(s, i, { elementType: types[rng.below(types.length)] }, at(i));
      },
    ],
    [
      "split",
      (s, at) => {
        const i = pick(s);
        return s.tr.split(at(i) + 1 + rng.below(s.doc.child(i).content.size + 1));
      },
    ],
    [
      "join",
      (s, at) => {
        const i = pick(s);
        return i + 1 < s.doc.childCount ? s.tr.join(at(i + 1)) : null;
      },
    ],
    [
      "page lock",
      (s, at) => {
        const i = pick(s);
        const locks = rng.chance(0.5) ? [{ label: `${10 + rng.below(90)}A`, offset: 0 }] : null;
        return setAttrs(s, i, { pageLocks: locks }, at(i));
      },
    ],
    [
      "unlock all",
      (s, at) => {
        let tr = s.tr;
        s.doc.forEach((node, pos) => {
          if (node.attrs.pageLocks)
            tr = tr.setNodeMarkup(pos, null, { ...node.attrs, pageLocks: null });
        });
        void at;
        return tr.docChanged ? tr : null;
      },
    ],
    [
      "picture",
      (s, at) => {
        const i = pick(s);
        const image = rng.chance(0.7) ? { id: "p", width: 300, height: 40 + rng.below(700) } : null;
        return setAttrs(s, i, { image }, at(i));
      },
    ],
    [
      "dual dialogue",
      (s, at) => {
        const i = pick(s);
        if (s.doc.child(i).attrs.elementType !== "character") return null;
        return setAttrs(s, i, { dualDialogue: !s.doc.child(i).attrs.dualDialogue }, at(i));
      },
    ],
    [
      "page break",
      (s, at) => {
        const i = pick(s);
        return setAttrs(s, i, { pageBreak: !s.doc.child(i).attrs.pageBreak }, at(i));
      },
    ],
  ];
}

describe("the page view after edits of the feature script", () => {
  // The timeout only guards against a hang: the edits take a while on a loaded machine.
  it("paginates and draws as a full pagination would, after every edit", () => {
    const options: PageBreaksOptions = { pageSize: "letter", autoSceneNumbers: true };
    let state = EditorState.create({
      doc: elementsToEditorDoc(featureElements()),
      plugins: [pageBreaksPlugin(() => options)],
    });
    const rng = seededRandom(20260301);
    const kinds = edits(rng);
    const keys = (decorations: DecorationSet) => decorations.find().map(decorationKey).sort();
    const done: string[] = [];
    while (done.length < 300) {
      const positions = paginationElementsOf(state.doc).positions;
      const [name, edit] = kinds[rng.below(kinds.length)]!;
      const tr = edit(state, (index) => positions[index]!);
      if (!tr?.docChanged) continue;
      state = state.apply(tr);
      done.push(name);
      const { elements } = paginationElementsOf(state.doc);
      const full = paginateScript(elements, "letter", { whole_sentences: true });
      const incremental = paginationOf(state);
      // Strings first: a deep comparison of every edit's whole result would take the most time.
      if (JSON.stringify(incremental) !== JSON.stringify(full)) {
        expect(incremental, `after edit ${done.length}: ${name}`).toEqual(full);
      }
      if (done.length % 25 === 0) {
        const drawnState = pageBreaksKey.getState(state)!;
        const freshState = pageBreakDecorations(state.doc, options);
        const drawn = drawnState.decorations;
        const fresh = freshState.decorations;
        expect(keys(drawn), `decorations after edit ${done.length}`).toEqual(keys(fresh));
        // Page ends, dual columns and the other attributes of whole elements.
        expect(
          [...drawnState.elementAttributes!],
          `element attributes after edit ${done.length}`,
        ).toEqual([...freshState.elementAttributes!]);
        // Each element gets from the drawn set what a plain set of the same decorations gives it.
        const plain = DecorationSet.create(state.doc, fresh.find());
        state.doc.forEach((child, pos, index) => {
          const own = (set: DecorationSet) => {
            const found: string[] = [];
            set.forChild(pos, child).forEachSet((part) => found.push(...keys(part)));
            return found.sort();
          };
          if (own(drawn).join() !== own(plain).join()) {
            expect(own(drawn), `element ${index} after edit ${done.length}`).toEqual(own(plain));
          }
        });
      }
    }
    // Every kind of edit was made.
    expect(new Set(done).size).toBe(kinds.length);
  }, 300_000);
});
