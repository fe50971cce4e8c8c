/**
 * The signaling protocol between the co-writing clients and the signaling service. This one file
 * is compiled into both: the user interface imports it, and so does the server in
 * services/signaling. It therefore imports nothing and uses nothing but the language itself.
 */

/** The protocol number, sent as the query `v` and inside the join request. */
export const collabProtocolVersion = 1;

/** The session code alphabet: digits and capitals without I, L, O and U. */
export const sessionCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

/** Alphabet characters in a session code. */
export const sessionCodeLength = 8;

/** The letters before the code proper in its canonical form. */
export const sessionCodePrefix = "BV-";

/** The canonical form of 8 raw alphabet characters: "BV-XXXX-XXXX". */
export function canonicalSessionCode(raw: string): string {
  return `${sessionCodePrefix}${raw.slice(0, 4)}-${raw.slice(4, 8)}`;
}

const canonicalCodePattern = /^BV-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}$/;

/** Whether `text` is a session code in its canonical form. */
export const isCanonicalSessionCode = (text: string): boolean => canonicalCodePattern.test(text);

/** Path of a host's connection; a guest's is `joinPathPrefix` and the URL-encoded code. */
export const hostPath = "/v1/host";
export const joinPathPrefix = "/v1/join/";

/** The largest frame either side accepts, in bytes. */
export const maxSignalingFrameBytes = 64 * 1024;

/** Refusals a guest tells apart; any other reason counts as a lost connection. */
export const guestEndReasons = [
  "no_session",
  "expired",
  "full",
  "host_left",
  "old_version",
] as const;
export type GuestEndReason = (typeof guestEndReasons)[number];

/** Every reason the service sends in an `error`. */
export type SignalingErrorReason = GuestEndReason | "rate_limited" | "bad_request";

/** The `kind`s of signal data the service relays: the peer link's and the join's. */
export const signalKinds = ["offer", "answer", "ice", "request", "denied"] as const;
export type SignalKind = (typeof signalKinds)[number];

/** Signal data as the service sees it: an object whose first key is a known `kind`. */
export type SignalData = { kind: SignalKind } & Record<string, unknown>;

/** Whether `value` may travel as the `data` of a relayed signal. */
export function isSignalData(value: unknown): value is SignalData {
  if (typeof value !== "object" || value === null || Array.isArray(value)) return false;
  const kind = (value as { kind?: unknown }).kind;
  return typeof kind === "string" && (signalKinds as readonly string[]).includes(kind);
}

/** An ICE server record, handed unchanged to the peer connections. */
export interface IceServerRecord {
  urls: string | string[];
  username?: string;
  credential?: string;
}

/** Messages a client sends. */
export type ClientMessage = { type: "ping" } | { type: "signal"; data: SignalData; to?: string };

/** Messages the service sends. */
export type ServiceMessage =
  | { type: "pong" }
  | { type: "room"; code: string; expires: number; iceServers: IceServerRecord[] }
  | { type: "joined"; iceServers: IceServerRecord[] }
  | { type: "signal"; from?: string; data: SignalData }
  | { type: "left"; id: string }
  | { type: "error"; reason: SignalingErrorReason };
