/**
 * Sentences built around names and spans in messages. A pass called "Blue Rev." or a span
 * written "p. 2 · 1 p." already ends in a full stop, so a message that ends on one must not add
 * a second.
 */

const sentenceEnd = /[.!?…]$/u;

/** `text` ending a sentence: with "." added unless it already ends in ".", "!", "?" or "…". */
export function endSentence(text: string): string {
  return sentenceEnd.test(text) ? text : `${text}.`;
}

/**
 * A command's label followed by "…" (it opens a dialog). A name ending in a full stop
 * ("Blue Rev.") gives up that stop, so the label never reads as four dots.
 */
export function withEllipsis(label: string): string {
  return `${label.replace(/\.+$/u, "")}…`;
}
