// Where the writer was in each screenplay opened during this run: the script view's scroll
// position and the caret. A screenplay opened again comes back there; one opened for the first
// time starts at the top of its first page with the caret at its start, whatever the screenplay
// before it showed.

import { useLayoutEffect, useRef, type RefObject } from "react";
import { TextSelection } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { useLatest } from "../../kit/useLatest";

/** The view of one screenplay. */
interface ScriptViewState {
  scrollTop: number;
  anchor: number;
  head: number;
}

/** The states of the screenplays opened in this run, by the screenplay's id. */
class ScriptViewMemory {
  private readonly states = new Map<string, ScriptViewState>();

  remember(id: string, state: ScriptViewState): void {
    this.states.set(id, state);
  }

  recall(id: string): ScriptViewState | null {
    return this.states.get(id) ?? null;
  }
}

/**
 * Scrolls `element` to `top`; a script whose pages are still being laid out may not be that tall
 * yet, so a position that did not take is set once more on the next frame. Writing or reading
 * `scrollTop` lays out the whole script there and then, so the top is written only when `known`,
 * the position last seen, is elsewhere: a script opened at the top of a scroller already there
 * draws its first page without laying out the rest.
 */
function scrollTo(element: HTMLElement, top: number, known: { current: number }): void {
  if (top === 0) {
    if (known.current !== 0) element.scrollTop = 0;
    known.current = 0;
    return;
  }
  element.scrollTop = top;
  known.current = element.scrollTop;
  if (Math.abs(known.current - top) > 1) {
    requestAnimationFrame(() => {
      element.scrollTop = top;
    });
  }
}

/** The memory of the window's script view. */
export const scriptViews = new ScriptViewMemory();

/** Puts the caret of `view` back at `state`'s, kept inside the document and out of the history. */
function restoreCaret(view: EditorView, state: ScriptViewState): void {
  const { doc } = view.state;
  const size = doc.content.size;
  const clamp = (pos: number) => Math.min(Math.max(pos, 0), size);
  const selection = TextSelection.between(
    doc.resolve(clamp(state.anchor)),
    doc.resolve(clamp(state.head)),
  );
  if (selection.eq(view.state.selection)) return;
  view.dispatch(view.state.tr.setSelection(selection).setMeta("addToHistory", false));
}

/**
 * Keeps the scroll position of `scroller` and the caret of the editor per screenplay: each load
 * (a new `editorKey`) shows the loaded screenplay's own state, or the top of its first page. The
 * state is taken only while the view is shown: a hidden scroller has no scroll position.
 */
export function useScriptViewState(
  scroller: RefObject<HTMLElement | null>,
  editorKey: string,
  screenplayId: string,
  hidden: boolean,
  editor: () => ScriptEditorHandle | null,
  memory: ScriptViewMemory = scriptViews,
): void {
  // The scroll position still to be put back once the view shows.
  const pending = useRef<number | null>(null);
  const shown = useRef(!hidden);
  shown.current = !hidden;
  // The scroll position as last seen: the scroller is made with this hook, at the top, and
  // each of its scroll events says where it went.
  const known = useRef(0);
  // One run per load: the id, the editor and the memory are those of the load.
  const load = useLatest({ editor, screenplayId, memory });

  useLayoutEffect(() => {
    const { editor, screenplayId, memory } = load.current;
    const element = scroller.current;
    const handle = editor();
    if (!element) return;
    const stored = memory.recall(screenplayId);
    const view = stored ? handle?.view() : null;
    if (stored && view) restoreCaret(view, stored);
    pending.current = stored?.scrollTop ?? 0;
    if (shown.current) {
      scrollTo(element, pending.current, known);
      pending.current = null;
    }
    const save = () => {
      if (!shown.current || pending.current !== null) return;
      const selection = editor()?.view()?.state.selection;
      memory.remember(screenplayId, {
        scrollTop: element.scrollTop,
        anchor: selection?.anchor ?? 0,
        head: selection?.head ?? 0,
      });
    };
    const onScroll = () => {
      known.current = element.scrollTop;
      save();
    };
    element.addEventListener("scroll", onScroll, { passive: true });
    const unsubscribe = handle?.subscribe(save);
    return () => {
      element.removeEventListener("scroll", onScroll);
      unsubscribe?.();
    };
  }, [editorKey, load, scroller]);

  useLayoutEffect(() => {
    const element = scroller.current;
    if (hidden || !element || pending.current === null) return;
    scrollTo(element, pending.current, known);
    pending.current = null;
  }, [hidden, scroller]);
}
