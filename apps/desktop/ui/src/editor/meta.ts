/**
 * Transaction metas shared by the editor's plug-ins and the collaboration layer.
 *
 * A collaborator's steps arrive in transactions marked `remoteMetaKey`; the plug-ins that append
 * their own transactions (ids, capitals, revision marks) leave such batches alone, because the
 * writer who made the change has already run them. Transactions that only maintain the document
 * carry `notARevisionMetaKey` so that revision tracking never marks them as revised.
 */

import type { Transaction } from "prosemirror-state";

/** Set to true on transactions that apply a collaborator's editing steps. */
export const remoteMetaKey = "brevane-remote";

/** Set to true on transactions that maintain the document and must not count as revisions. */
export const notARevisionMetaKey = "brevane-not-a-revision";

/** True when the list is not empty and every transaction in it carries `remoteMetaKey`. */
export function allRemote(transactions: readonly Transaction[]): boolean {
  return transactions.length > 0 && transactions.every((tr) => tr.getMeta(remoteMetaKey) === true);
}

/** True when any of the transactions changed the document. */
export function anyDocChanged(transactions: readonly Transaction[]): boolean {
  return transactions.some((tr) => tr.docChanged);
}
