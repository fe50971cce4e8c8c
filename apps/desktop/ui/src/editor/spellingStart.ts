/**
 * The script editor's spell check, started once the opened script has been painted.
 *
 * The first spelling pass over the whole script waits until the script has been painted, so that
 * a long script shows its first page sooner; the underlines follow right after. Until then the
 * plug-in marks nothing, whatever the setting says.
 */

import type { Plugin } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { idleAfterPaint } from "./idleAfterPaint";
import { takePendingSelection } from "./pendingSelection";
import { refreshSpelling, spellCheckPlugin, spellingUnderlines } from "./spelling/spellCheckPlugin";
import type { SpellingService } from "./spelling/spellingService";

/** What the spell check reads from the editor's host. */
export interface SpellingHost {
  /** The spelling service, read when the editor is made; without one nothing is marked. */
  spellingService?: SpellingService;
  synonyms?: (word: string) => Promise<string[] | null> | null;
  /** Whether the spelling menu offers the thesaurus is decided when the editor is made. */
  onThesaurus?: (word: string) => void;
}

/** The spell check of one editor, from its making to its first pass. */
export interface SpellingStart {
  /** The spell-check plug-in; none without a service. */
  readonly plugins: Plugin[];
  /** The underlines the page view draws with its own decorations, when there is a spell check. */
  readonly underlines: typeof spellingUnderlines | undefined;
  /**
   * Starts the first pass when the browser is idle after the next paint, the whole script put in
   * the view first (`showWhole`). Returns the cancel.
   */
  startAfterPaint(view: EditorView, showWhole: () => void): () => void;
}

/** The spell check for an editor of `host()`, marking while `spellcheck()` is on. */
export function spellingStart(host: () => SpellingHost, spellcheck: () => boolean): SpellingStart {
  const p = host();
  let started = false;
  const enabled = () => started && spellcheck();
  const plugins = p.spellingService
    ? [
        spellCheckPlugin({
          service: p.spellingService,
          enabled,
          synonyms: (word) => host().synonyms?.(word) ?? null,
          onThesaurus: p.onThesaurus ? (word) => host().onThesaurus?.(word) : undefined,
          drawnWithPageView: true,
        }),
      ]
    : [];
  return {
    plugins,
    underlines: plugins.length > 0 ? spellingUnderlines : undefined,
    startAfterPaint: (view, showWhole) =>
      idleAfterPaint(() => {
        started = true;
        if (plugins.length === 0 || !enabled()) return;
        showWhole();
        takePendingSelection(view);
        view.dispatch(refreshSpelling(view.state));
      }),
  };
}
