// Where the writer was in each screenplay opened during this run: the script view's scroll
// position and the caret. A screenplay opened again comes back there; one opened for the first
// time starts at the top of its first page with the caret at its start, whatever the screenplay
// before it showed.

import { useLayoutEffect, useRef, type RefObject } from "react";
import { TextSelection } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";

/** The view of one screenplay. */
export interface ScriptViewState {
  scrollTop: number;
  anchor: number;
  head: number;
}

/** The states of the screenplays opened in this run, by the screenplay's id. */
export class ScriptViewMemory {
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
 * yet, so a position that did not take is set once more on the next frame.
 */
function scrollTo(element: HTMLElement, top: number): void {
  element.scrollTop = top;
  if (Math.abs(element.scrollTop - top) > 1) {
    requestAnimationFrame(() => {
      element.scrollTop = top;
    });
  }
}

/** The memory of the window's script view. */
export const scriptViews = new ScriptViewMemory();

/** Puts the caret of `view` back at `state`'s, kept inside the document and out of the history. */
export function restoreCaret(view: EditorView, state: ScriptViewState): void {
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

  useLayoutEffect(() => {
    const element = scroller.current;
    const handle = editor();
    if (!element) return;
    const stored = memory.recall(screenplayId);
    const view = handle?.view();
    if (stored && view) restoreCaret(view, stored);
    pending.current = stored?.scrollTop ?? 0;
    if (shown.current) {
      scrollTo(element, pending.current);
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
    element.addEventListener("scroll", save, { passive: true });
    const unsubscribe = handle?.subscribe(save);
    return () => {
      element.removeEventListener("scroll", save);
      unsubscribe?.();
    };
    // One run per load; the id and the handle belong to the load.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [editorKey]);

  useLayoutEffect(() => {
    const element = scroller.current;
    if (hidden || !element || pending.current === null) return;
    scrollTo(element, pending.current);
    pending.current = null;
  }, [hidden, scroller]);
}
