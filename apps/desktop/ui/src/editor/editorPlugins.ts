/**
 * The plug-ins of the script editor, in the order that decides which key handler acts first:
 * the element popup, then the suggestions, then the editor's own key map, then the base key map.
 * Automatic capitals see typed text before the others; the appended transactions run in the same
 * order (page breaks, revision marks, capitals, then page-lock tracking and unique ids).
 */

import { history } from "prosemirror-history";
import type { Command, EditorState, Plugin } from "prosemirror-state";
import type { DecorationSet } from "prosemirror-view";
import { autocompletePlugin } from "./autocomplete/autocompletePlugin";
import { capitalIPlugin } from "./capitals/capitalI";
import { sentenceCapitalsPlugin } from "./capitals/sentenceCapitals";
import { trueCapitalsPlugin } from "./capitals/trueCapitals";
import type { NextElementRule } from "./commands/caretElement";
import { elementMenuPlugin } from "./elementMenu/elementMenuPlugin";
import { caretInView } from "./plugins/caretInView";
import { elementAnnouncer } from "./plugins/elementAnnouncer";
import { tabRelease } from "./plugins/tabRelease";
import { baseScriptKeymap, scriptKeymap } from "./keymap";
import type { ElementType } from "../model/elementTypes";
import { uniqueElementIds } from "./plugins/uniqueElementIds";
import { pageBreaksPlugin, type PageBreaksOptions } from "./pageView/pageBreaks";
import { pageGapClicks } from "./pageView/pageGapClicks";
import { picturePaste, removeImageBackspace, type PictureSize } from "./pictures/pictureCommands";
import type { EmbeddedImage } from "../model/document";
import { pageLockTracking } from "./revisions/pageLocks";
import { revisionMarksPlugin, type RevisionMarksOptions } from "./revisions/revisionMarks";

/** Undo history: 100 steps, a new step after 500 ms without typing. */
const historyOptions = { depth: 100, newGroupDelay: 500 };

/** What the plug-ins ask of their host; functions are asked on every use. */
interface ScriptEditorPluginOptions {
  /** The element type Enter and Mod-Enter create after a given type. */
  nextElement: NextElementRule;
  /** Whether a type's format is ALL CAPS. */
  isUppercase: (type: ElementType) => boolean;
  /** Whether a lone "i" becomes "I". */
  capitalizeI?: () => boolean;
  /** Whether sentences start with a capital. */
  capitalizeSentences?: () => boolean;
  /** Mod-Alt-t with a selection; answers whether the key was used. */
  onQuickTag?: () => boolean;
  /** Backspace handlers tried after the page-break one (pictures, say). */
  backspace?: readonly Command[];
  /** The page view's options; without them the editor draws no pages. */
  pageView?: () => PageBreaksOptions;
  /** Decorations of another plug-in the page view draws with its own (see `pageBreaksPlugin`). */
  drawnWithPageView?: (state: EditorState) => DecorationSet | null;
  /** The revisions settings for automatic revision marks. */
  revisions?: () => RevisionMarksOptions;
  /** The size a pasted picture gets; without it pasted pictures are left to the default paste. */
  pastedPictureSize?: (picture: EmbeddedImage) => PictureSize;
  /** Plug-ins right after the suggestions (spelling marks). */
  afterSuggestions?: readonly Plugin[];
  /** Plug-ins right after the unique ids (scene numbers, notes, character highlight). */
  afterUniqueIds?: readonly Plugin[];
  /** Plug-ins after picture pasting, before the key maps (find, outline flags, feature keys). */
  beforeKeymap?: readonly Plugin[];
}

/** The editor's plug-ins for `options`. */
export function scriptEditorPlugins(options: ScriptEditorPluginOptions): Plugin[] {
  return [
    history(historyOptions),
    capitalIPlugin(options.capitalizeI ?? (() => false)),
    sentenceCapitalsPlugin(options.capitalizeSentences ?? (() => false)),
    elementMenuPlugin(),
    autocompletePlugin(),
    ...(options.afterSuggestions ?? []),
    ...(options.pageView ? [pageBreaksPlugin(options.pageView, options.drawnWithPageView)] : []),
    revisionMarksPlugin(options.revisions ?? (() => ({}))),
    trueCapitalsPlugin(options.isUppercase),
    pageLockTracking(),
    uniqueElementIds(),
    elementAnnouncer(),
    caretInView(),
    ...(options.afterUniqueIds ?? []),
    ...(options.pageView ? [pageGapClicks()] : []),
    ...(options.pastedPictureSize ? [picturePaste(options.pastedPictureSize)] : []),
    ...(options.beforeKeymap ?? []),
    tabRelease(),
    scriptKeymap({
      nextElement: options.nextElement,
      onQuickTag: options.onQuickTag,
      backspace: [...(options.backspace ?? []), removeImageBackspace],
    }),
    baseScriptKeymap(),
  ];
}
