/**
 * A long script opened with only its first pages in the view, and the swap to the whole script.
 *
 * The view starts on a state holding the first pages (see firstPages.ts), so that the first frame
 * is drawn sooner; the whole script's state waits. It is put in the view in a task of its own after
 * the first paint, or at once when input comes, the handle is used or a transaction is
 * dispatched, which is then carried over to the whole script.
 */

import type { EditorState, Transaction } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { carriedOver, firstPagesState, laterPagesStyle } from "./firstPages";
import { afterNextPaint, postTask } from "./idleAfterPaint";
import { paginationOf } from "./pageView/pageBreaks";

/** The state a view opens on, and the attributes it has while that shows only the first pages. */
export interface FirstPagesStart {
  /** The first pages' state; null when the script is no longer than them. */
  first: EditorState | null;
  /** Room below the first pages for the pages not drawn yet, so the scroll bar shows them all. */
  laterPages: { style?: string };
}

/** The swap of one editor, from its making to the whole script in its view. */
export class FirstPagesSwap {
  /** The whole script's state while the view shows only its first pages. */
  private waiting: EditorState | null = null;
  private view: EditorView | null = null;
  private stopShowing: (() => void) | null = null;

  /** The whole script's page count while it waits, for the first pages' bands; else null. */
  pageCount(): number | null {
    return this.waiting && (paginationOf(this.waiting)?.pageCount ?? null);
  }

  /** The start for `state`, the whole script; `drawsPages` when the view is laid out in pages. */
  begin(state: EditorState, drawsPages: boolean): FirstPagesStart {
    const first = firstPagesState(state);
    if (first) this.waiting = state;
    const laterPages =
      first && drawsPages
        ? {
            style: laterPagesStyle(paginationOf(state)!.pageCount - paginationOf(first)!.pageCount),
          }
        : {};
    return { first, laterPages };
  }

  /**
   * Takes `view`, made on the start's state, and runs `show` (which puts the whole script in
   * whichever view the editor holds by then) after the view's first paint.
   */
  attach(view: EditorView, show: () => void): void {
    this.view = view;
    // A task of its own after the first frame's: what else waits on that paint comes first.
    if (this.waiting) this.stopShowing = afterNextPaint(() => postTask(show));
  }

  /** Puts the whole script in the view, if it still waits and the view is attached. */
  showWhole(): void {
    if (!this.waiting || !this.view) return;
    const whole = this.waiting;
    this.waiting = null;
    this.stopShowing?.();
    this.view.updateState(whole);
  }

  /**
   * `tr`, dispatched by `view`, as a transaction of the whole script: the whole script is put in
   * the view first. Null when it does not apply there (it is then dropped).
   */
  carried(tr: Transaction, view: EditorView): Transaction | null {
    if (!this.waiting) return tr;
    this.showWhole();
    return carriedOver(tr, view.state);
  }

  /** Cancels the swap still due after the first paint. */
  stop(): void {
    this.stopShowing?.();
  }
}
