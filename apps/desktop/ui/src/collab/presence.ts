/**
 * Who else is where: the other writers of a snapshot, the items each has selected in a view,
 * and the initials that stand for a writer on small tags.
 */

import type { Participant } from "./peerMessages";
import type { SessionSnapshot } from "./sessionTypes";

/** A collaborator's tag on an item: the name and the colour. */
export interface RemoteMark {
  name: string;
  color: string;
}

/** The other writers who are not away, in list order. */
export function otherParticipants(snapshot: SessionSnapshot): Participant[] {
  const selfId = snapshot.self?.id;
  return snapshot.participants.filter((p) => p.id !== selfId && !p.away);
}

/** Item id -> the other writers who selected it in `view`. */
export function presenceByItem(
  snapshot: SessionSnapshot,
  view: string,
): ReadonlyMap<string, readonly RemoteMark[]> {
  const byItem = new Map<string, RemoteMark[]>();
  for (const participant of otherParticipants(snapshot)) {
    const presence = snapshot.presence[participant.id];
    if (presence?.view !== view) continue;
    for (const id of presence.focus) {
      const list = byItem.get(id) ?? [];
      list.push({ name: participant.name, color: participant.color });
      byItem.set(id, list);
    }
  }
  return byItem;
}

/** First letters of the first and last word, or the first two of a single word; "?" for none. */
export function nameInitials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  const first = (word: string) => Array.from(word)[0] ?? "";
  if (words.length === 0) return "?";
  if (words.length === 1) return Array.from(words[0]!).slice(0, 2).join("").toUpperCase();
  return (first(words[0]!) + first(words[words.length - 1]!)).toUpperCase();
}
