/**
 * The messages co-writers exchange, and their checks. Nothing a peer sends is used before it
 * has passed the schema of its type for the receiver's role: field types, names of at most 40
 * units, "#rrggbb" colours, at most 1,000 steps a message, and patch paths of the shapes
 * `diffDocument` makes. A message of a type the role does not handle is ignored; a known type
 * that breaks its schema is invalid, and the session treats its sender as broken.
 */

import { isCanonicalSessionCode } from "./signalingProtocol";
import { displayNameLength, normalizeDisplayName } from "../model/presenceIdentity";
import { patchPathIsValid, type PatchOp } from "./documentPatches";
import { maxNesting, nestedWithin } from "./documentChecks";

/** A co-writer as the others see it. */
export interface Participant {
  id: string;
  name: string;
  color: string;
  host: boolean;
  away?: true;
}

/** What a participant looks at, and the items it has selected there. */
export interface PresenceInfo {
  view: string;
  focus: string[];
}

/** A member's record handed to the new host: its participant and its rejoin key. */
export interface HandoverMember {
  participant: Participant;
  key: string;
}

/** The most editing steps one message may carry. */
export const maxStepsPerMessage = 1000;
/** The most steps a `catchup` may carry: the host's whole history. */
export const stepHistoryLimit = 50000;

export const presenceViews = [
  "script",
  "titlePage",
  "beatBoard",
  "indexCards",
  "pageView",
  "pageOverview",
  "home",
] as const;

/** Messages a guest sends to the host. */
export type GuestMessage =
  | { type: "steps"; version: number; steps: object[]; clientID: string }
  | { type: "cursor"; id: string; anchor: number; head: number }
  | { type: "presence"; id: string; view: string; focus: string[] }
  | { type: "shared"; ops: PatchOp[]; seq: number }
  | { type: "bye"; reason: string }
  | { type: "handover-ready"; code: string }
  | { type: "handover-failed" };

interface SessionState {
  participants: Participant[];
  document: unknown;
  code: string | null;
  guestCopies: boolean;
  you: Participant;
}

/** Messages the host sends to a guest. */
export type HostMessage =
  | ({
      type: "welcome";
      protocol: number;
      version: number;
      /** Absent when the guest builds the host's editor document from `document`. */
      doc?: object;
      key: string;
    } & SessionState)
  | ({
      type: "catchup";
      protocol: number;
      from: number;
      steps: object[];
      clientIDs: string[];
    } & SessionState)
  | { type: "confirmed"; from: number; steps: object[]; clientIDs: string[] }
  | { type: "cursor"; id: string; anchor: number; head: number }
  | { type: "presence"; id: string; view: string; focus: string[] }
  | { type: "participants"; participants: Participant[] }
  | { type: "shared"; ops: PatchOp[]; seq: number; author: string }
  | { type: "policy"; guestCopies: boolean }
  | { type: "code"; code: string }
  | { type: "moved"; code: string; host: string }
  | { type: "bye"; reason: string }
  | { type: "handover"; version: number; members: HandoverMember[]; guestCopies: boolean }
  | { type: "handover-go" }
  | { type: "handover-cancelled" }
  | { type: "alive" };

/** A read message: usable, of a type to ignore, or broken. */
export type Read<T> = { ok: true; message: T } | { ok: false; invalid: boolean };

type Json = Record<string, unknown>;
type Field = (value: unknown) => boolean;

const isObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const text: Field = (v) => typeof v === "string";
const idText: Field = (v) => typeof v === "string" && v !== "" && v.length <= 200;
const flag: Field = (v) => typeof v === "boolean";
const count: Field = (v) => typeof v === "number" && Number.isSafeInteger(v) && v >= 0;
const hexKey: Field = (v) => typeof v === "string" && /^[0-9a-f]{32}$/.test(v);
const hexColor: Field = (v) => typeof v === "string" && /^#[0-9a-fA-F]{6}$/.test(v);
const code: Field = (v) => typeof v === "string" && isCanonicalSessionCode(v);
const shownName: Field = (v) =>
  typeof v === "string" && v.length <= displayNameLength && normalizeDisplayName(v) === v;
/** A list of at most `max` items that all pass; a hole counts as undefined, as JSON has none. */
const listOf =
  (item: Field, max = Infinity): Field =>
  (v) => {
    if (!Array.isArray(v) || v.length > max) return false;
    for (const entry of v) if (!item(entry)) return false;
    return true;
  };
const stepList = (max: number): Field => listOf(isObject, max);

/** A participant record as a host sends it. */
export const isParticipant: Field = (v) =>
  isObject(v) &&
  idText(v.id) &&
  shownName(v.name) &&
  hexColor(v.color) &&
  flag(v.host) &&
  (v.away === undefined || v.away === true);

const presenceView: Field = (v) => (presenceViews as readonly unknown[]).includes(v);
const focusList = listOf(idText, 10000);

/** A patch op whose path is one `diffDocument` makes; a board item keeps its path's id. */
export const isPatchOp: Field = (v) => {
  if (!isObject(v) || !Array.isArray(v.path) || !patchPathIsValid(v.path)) return false;
  if (v.remove !== undefined) return v.remove === true && !Object.hasOwn(v, "value");
  if (!Object.hasOwn(v, "value") || v.value === undefined) return false;
  // Placed at its path, the value stays within the nesting a file may have.
  if (!nestedWithin(v.value, maxNesting - v.path.length)) return false;
  if (v.path.length === 4) return isObject(v.value) && v.value.id === v.path[3];
  return true;
};
const opList = listOf(isPatchOp, 100000);

/** Field checks of each message a role handles, by type. */
type Schema = Readonly<Record<string, Readonly<Record<string, Field>>>>;

const sessionFields = {
  protocol: count,
  participants: listOf(isParticipant, 1000),
  document: isObject,
  code: (v: unknown) => v === null || code(v),
  guestCopies: flag,
  you: isParticipant,
};

const fromGuest: Schema = {
  steps: { version: count, steps: stepList(maxStepsPerMessage), clientID: idText },
  cursor: { id: idText, anchor: count, head: count },
  presence: { id: idText, view: presenceView, focus: focusList },
  shared: { ops: opList, seq: count },
  bye: { reason: text },
  "handover-ready": { code },
  "handover-failed": {},
};

const fromHost: Schema = {
  welcome: {
    ...sessionFields,
    version: count,
    doc: (v) => v === undefined || isObject(v),
    key: hexKey,
  },
  catchup: {
    ...sessionFields,
    from: count,
    steps: stepList(stepHistoryLimit),
    clientIDs: listOf(idText, stepHistoryLimit),
  },
  confirmed: {
    from: count,
    steps: stepList(maxStepsPerMessage),
    clientIDs: listOf(idText, maxStepsPerMessage),
  },
  cursor: { id: idText, anchor: count, head: count },
  presence: { id: idText, view: presenceView, focus: focusList },
  participants: { participants: listOf(isParticipant, 1000) },
  shared: { ops: opList, seq: count, author: idText },
  policy: { guestCopies: flag },
  code: { code },
  moved: { code, host: shownName },
  bye: { reason: text },
  handover: {
    version: count,
    members: listOf((m) => isObject(m) && isParticipant(m.participant) && hexKey(m.key), 1000),
    guestCopies: flag,
  },
  "handover-go": {},
  "handover-cancelled": {},
  alive: {},
};

function readWith<T>(schema: Schema, message: { type: string } & Json): Read<T> {
  const fields = Object.hasOwn(schema, message.type) ? schema[message.type] : undefined;
  if (!fields) return { ok: false, invalid: false };
  if (!nestedWithin(message, maxNesting)) return { ok: false, invalid: true };
  for (const [key, check] of Object.entries(fields))
    if (!check(message[key])) return { ok: false, invalid: true };
  if (
    (message.type === "confirmed" || message.type === "catchup") &&
    (message.steps as unknown[]).length !== (message.clientIDs as unknown[]).length
  )
    return { ok: false, invalid: true };
  return { ok: true, message: message as unknown as T };
}

/** A guest's message as the host reads it. */
export const readGuestMessage = (message: { type: string } & Json): Read<GuestMessage> =>
  readWith(fromGuest, message);

/** The host's message as a guest reads it. */
export const readHostMessage = (message: { type: string } & Json): Read<HostMessage> =>
  readWith(fromHost, message);

/** A guest's join request, as the host reads it from a signal. */
export interface JoinSignal {
  name: string;
  color: string;
  protocol: number;
  rejoin: { key: string; version: number } | null;
  /** The guest builds its editor document from the welcome's `document` when `doc` is absent. */
  buildsDoc: boolean;
}

/** The longest name a request may carry before it is cut to a display name. */
const maxRequestNameLength = 1000;

/** A `request` signal, or null when it breaks its schema. Names are cut to a display name. */
export function readJoinSignal(data: Json): JoinSignal | null {
  if (typeof data.name !== "string" || data.name.length > maxRequestNameLength) return null;
  if (typeof data.color !== "string" || !count(data.protocol)) return null;
  let rejoin: JoinSignal["rejoin"] = null;
  if (data.rejoin !== undefined) {
    const claim = data.rejoin;
    if (!isObject(claim) || !hexKey(claim.key) || !count(claim.version)) return null;
    rejoin = { key: claim.key as string, version: claim.version as number };
  }
  return {
    name: normalizeDisplayName(data.name),
    color: hexColor(data.color) ? data.color : "",
    protocol: data.protocol as number,
    rejoin,
    buildsDoc: data.buildsDoc === true,
  };
}

/** A peer link's own signal (`offer`, `answer`, `ice`) when its fields have their types. */
export function isConnectionSignal(data: Json): boolean {
  switch (data.kind) {
    case "offer":
    case "answer":
      return typeof data.sdp === "string";
    case "ice":
      return isObject(data.candidate);
    default:
      return false;
  }
}
