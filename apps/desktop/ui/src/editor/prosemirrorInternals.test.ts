import { PluginKey } from "prosemirror-state";
import { Decoration, DecorationSet, EditorView } from "prosemirror-view";
import { afterEach, describe, expect, it, vi } from "vitest";
import { stateOf } from "../../tests/support/editorTestState";
import {
  DecorationSetOfParts,
  decorationSetParts,
  domObserverOf,
  isInlineDecoration,
  transactionMetas,
  unobservedByView,
} from "./prosemirrorInternals";

// Three elements at 0, 7 and 13: "Rain." spans 1..6, "MARA" 8..12, "Wait." 14..19.
const state = stateOf([
  ["action", "Rain."],
  ["character", "MARA"],
  ["dialogue", "Wait."],
]);
const { doc } = state;
const widget = () => Decoration.widget(7, () => document.createElement("span"), { key: "gap" });
const inMara = () => Decoration.inline(9, 11, { class: "mark" });
const overTwo = () => Decoration.inline(3, 10, { class: "wide" });

const drawn = (set: DecorationSet) =>
  set.find().map((d) => `${d.from}-${d.to}:${isInlineDecoration(d) ? "inline" : "other"}`);

describe("the decoration set's private parts", () => {
  it.each([
    {
      assumption: "DecorationSet keeps its own decorations in `local`: a widget between elements",
      decorations: [widget(), inMara()],
      local: ["7-7"],
      childStarts: [7],
    },
    {
      assumption: "DecorationSet keeps a decoration spanning two elements in its own `local`",
      decorations: [overTwo()],
      local: ["3-10"],
      childStarts: [],
    },
    {
      assumption: "DecorationSet keeps each child's start, end and set in `children`, in threes",
      decorations: [inMara()],
      local: [],
      childStarts: [7],
    },
  ])("$assumption", ({ decorations, local, childStarts }) => {
    const parts = decorationSetParts(DecorationSet.create(doc, decorations));
    expect(Array.isArray(parts.local) && Array.isArray(parts.children)).toBe(true);
    expect(parts.local.map((d) => `${d.from}-${d.to}`)).toEqual(local);
    expect(parts.children.length % 3).toBe(0);
    const starts = parts.children.filter((_, i) => i % 3 === 0);
    expect(starts).toEqual(childStarts);
    parts.children.forEach((part, i) => {
      if (i % 3 === 2) expect(part).toBeInstanceOf(DecorationSet);
      else expect(typeof part).toBe("number");
    });
    for (let i = 0; i < parts.children.length; i += 3) {
      const start = parts.children[i] as number;
      expect(parts.children[i + 1]).toBe(start + doc.nodeAt(start)!.nodeSize);
    }
  });

  it("DecorationSet's constructor takes `local` and `children` and draws them as `create` does", () => {
    const made = DecorationSet.create(doc, [widget(), inMara(), overTwo()]);
    const { local, children } = decorationSetParts(made);
    const rebuilt = new DecorationSetOfParts(local, children);
    expect(rebuilt).toBeInstanceOf(DecorationSet);
    expect(drawn(rebuilt)).toEqual(drawn(made));
    expect(rebuilt.forChild(7, doc.child(1))).toEqual(made.forChild(7, doc.child(1)));
  });

  it("a subclass of DecorationSet's constructor answers `forChild` for the view", () => {
    const asked: number[] = [];
    class Counted extends DecorationSetOfParts {
      override forChild(offset: number, node: Parameters<DecorationSet["forChild"]>[1]) {
        asked.push(offset);
        return super.forChild(offset, node);
      }
    }
    const { local, children } = decorationSetParts(DecorationSet.create(doc, [widget()]));
    const set = new Counted(local, children);
    const view = mounted({ decorations: () => set });
    expect(asked).toEqual([0, 7, 13]);
    view.destroy();
  });

  it.each([
    { kind: "inline", decoration: inMara(), inline: true },
    { kind: "widget", decoration: widget(), inline: false },
    { kind: "node", decoration: Decoration.node(7, 13, { class: "x" }), inline: false },
  ])("a $kind decoration tells by its getter `inline`", ({ decoration, inline }) => {
    expect(isInlineDecoration(decoration)).toBe(inline);
  });
});

describe("the transaction's private metadata", () => {
  it("a transaction keeps its metadata in `meta`, a plug-in key's entry under the key's string", () => {
    const key = new PluginKey<string>("probe");
    const tr = state.tr.setMeta(key, "by key").setMeta("addToHistory", false);
    const metas = transactionMetas(tr);
    expect(Object.values(metas)).toEqual(expect.arrayContaining(["by key", false]));
    expect(Object.keys(metas)).toHaveLength(2);
    expect(metas.addToHistory).toBe(false);
    const next = state.tr;
    for (const [name, value] of Object.entries(metas)) next.setMeta(name, value);
    expect(next.getMeta(key)).toBe("by key");
    expect(next.getMeta("addToHistory")).toBe(false);
  });

  it("a transaction without metadata has an empty `meta`", () => {
    expect(Object.keys(transactionMetas(state.tr))).toEqual([]);
  });
});

describe("the view's private DOM observer", () => {
  it("the view has a domObserver with stopped(), which runs the edit and returns its result", () => {
    const view = mounted();
    expect(domObserverOf(view)).not.toBeNull();
    expect(unobservedByView(view, () => 42)).toBe(42);
    view.destroy();
  });

  it("the view does not read back a DOM change made inside domObserver.stopped()", async () => {
    const view = mounted();
    const [rain, , wait] = [...view.dom.children].map((element) => element.firstChild as Text);
    unobservedByView(view, () => rain!.insertData(0, "Hidden "));
    // An observed change after it: once the view has read that one, it has read all it will.
    wait!.insertData(0, "Seen ");
    await vi.waitFor(() => expect(view.state.doc.child(2).textContent).toBe("Seen Wait."));
    expect(view.state.doc.child(0).textContent).toBe("Rain.");
    view.destroy();
  });
});

const views: HTMLElement[] = [];
afterEach(() => views.splice(0).forEach((place) => place.remove()));

function mounted(props: Partial<ConstructorParameters<typeof EditorView>[1]> = {}): EditorView {
  const place = document.createElement("div");
  document.body.append(place);
  views.push(place);
  return new EditorView(place, { state, ...props });
}
