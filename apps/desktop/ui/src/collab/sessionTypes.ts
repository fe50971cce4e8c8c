/**
 * The live session's public face: its phases, the snapshot the application and the Collaborate
 * dialog read, what the session needs of the application, and its operations.
 */

import type { EditorState } from "prosemirror-state";
import type { BrevaneDocument } from "../model/document";
import type { SessionEditor } from "./collabSteps";
import type { PatchOp } from "./documentPatches";
import type { CodeStatus } from "./hostRoom";
import type { Participant, PresenceInfo } from "./peerMessages";
import type { CollabPeer, PeerLinkOptions } from "./peerLink";
import type { SessionEndReason } from "./sessionEndMessages";

export type SessionPhase =
  | "idle"
  | "opening"
  | "hosting"
  | "connecting"
  | "waiting"
  | "syncing"
  | "guest"
  | "reconnecting"
  | "disconnected"
  | "ended";

/** A guest waiting at the door, as the host sees it. */
export interface JoinRequest {
  id: string;
  name: string;
  color: string;
}

/** The session's observable state; replaced whole on every change. */
export interface SessionSnapshot {
  phase: SessionPhase;
  code: string | null;
  codeExpires: number | null;
  codeStatus: CodeStatus;
  self: Participant | null;
  participants: Participant[];
  requests: JoinRequest[];
  handingOver: string | null;
  ended: SessionEndReason | null;
  notice: "now_host" | "handover_failed" | "new_code" | null;
  toast: { id: number; text: string } | null;
  lastCode: string | null;
  presence: Record<string, PresenceInfo>;
  guestCopies: boolean;
  copyClosed: boolean;
  /**
   * A private copy whose session ended while the host may not have had all of it: it stays open,
   * refused saving, until the writer has read the end notice (`dismiss`).
   */
  closingCopy: boolean;
  /** A guest's copy stays open, the writer's own, after its session ended. */
  copyKept: boolean;
  /** With `closingCopy`: the text of the elements this writer changed since the host's last confirmation. */
  unsentText: string;
}

export const idleSessionState: SessionSnapshot = Object.freeze({
  phase: "idle",
  code: null,
  codeExpires: null,
  codeStatus: "none",
  self: null,
  participants: [],
  requests: [],
  handingOver: null,
  ended: null,
  notice: null,
  toast: null,
  lastCode: null,
  presence: {},
  guestCopies: false,
  copyClosed: false,
  closingCopy: false,
  copyKept: false,
  unsentText: "",
});

/** What the session needs of the application. */
export interface SessionAppBinding {
  /** The live editor, or null while none is shown. */
  editor(): SessionEditor | null;
  /** Calls `listener` after every transaction the editor applies; answers the stop function. */
  subscribe(listener: (state: EditorState) => void): () => void;
  /** The application's whole document. */
  document(): BrevaneDocument;
  /** Opens `document` as an unsaved session copy; resolves once the editor shows it. */
  openDocument(document: BrevaneDocument): Promise<void>;
  /** The writer's display name and caret colour. */
  profile(): { name: string; color: string };
  /** Applies received patches to the application's document. */
  applyShared(ops: PatchOp[]): void;
  /** Closes the session copy. */
  discardCopy(): void;
}

export type OpenPeer = (options: PeerLinkOptions) => CollabPeer;

export interface CollabSession {
  getSnapshot(): SessionSnapshot;
  subscribe(listener: () => void): () => void;
  readonly active: boolean;
  start(): void;
  join(text: string): boolean;
  retryJoin(): void;
  rejoinNow(): void;
  dismiss(): void;
  end(): void;
  allow(id: string): void;
  deny(id: string): void;
  remove(id: string): void;
  makeHost(id: string): void;
  cancelHandover(): void;
  newCode(): void;
  setGuestCopies(flag: boolean): void;
  setPresence(view: string, focus: string[]): void;
  documentChanged(document: BrevaneDocument): void;
  /** Another document replaces a copy waiting to close: it is no longer the session's to close. */
  releaseCopy(): void;
}

/** `bytes` random bytes from the system's random source, as lower-case hexadecimal. */
export function randomHex(bytes: number): string {
  const values = crypto.getRandomValues(new Uint8Array(bytes));
  return Array.from(values, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

/** How long a dropped member stays away before it is moved to the departed. */
export const awayTimeMs = 120000;
/** How long a chosen guest has to report ready. */
export const handoverTimeoutMs = 20000;
/** How long a guest may stay "syncing", and a rejoin's link may take. */
export const connectTimeoutMs = 30000;
/** Delay before a given-up link is closed, so that a last message can leave. */
export const linkCloseDelayMs = 1000;
/** How often the host tells its guests' links that it is there. */
export const hostAliveMs = 2000;
/**
 * How long a guest hears nothing from a host that said it is there before it counts the link as
 * lost: a link to a program that died reports its end only after the best part of a minute.
 */
export const hostSilenceMs = 6000;
/** How often a guest looks at the host's silence. */
export const hostWatchMs = 1000;
