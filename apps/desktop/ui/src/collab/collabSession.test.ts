import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeNetwork, Writer } from "../../tests/support/collabFakes";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../model/document";
import { createCollabSession } from "./collabSession";
import { roomRetryFirstMs } from "./hostRoom";
import { handoverTimeoutMs, hostAliveMs } from "./sessionTypes";

beforeEach(() =>
  vi.useFakeTimers({
    now: 1_000_000,
    toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval", "Date"],
  }),
);
afterEach(() => vi.useRealTimers());

function screenplay(): BrevaneDocument {
  const document = createEmptyDocument("Rain");
  document.project.elements = [
    newElement("scene_heading", "INT. ROOM - DAY"),
    newElement("action", "She waits."),
  ];
  document.project.beat_board = {
    beats: [{ id: "b1", title: "Opening", x: 0, y: 0, width: 100, height: 60 }],
  };
  return document;
}

/** A host and `count` guests, all let in and in step. */
async function session(count: number) {
  const net = new FakeNetwork();
  const host = new Writer(net, screenplay(), "Host");
  host.session.start();
  await net.settle();
  const code = host.session.getSnapshot().code!;
  const guests: Writer[] = [];
  for (let i = 0; i < count; i++) {
    const guest = new Writer(net, createEmptyDocument(), `Guest ${i + 1}`);
    guest.session.join(code);
    await net.settle();
    host.session.allow(host.session.getSnapshot().requests[0]!.id);
    await net.settle();
    guests.push(guest);
  }
  return { net, host, guests, code };
}

const docJSON = (writer: Writer) => writer.state.doc.toJSON();
const idOf = (writer: Writer) => writer.session.getSnapshot().self!.id;

describe("live session", () => {
  it("stays idle until the application binds itself, and joins only a real code", () => {
    const net = new FakeNetwork();
    const { session } = createCollabSession(net.openSignaling, net.openPeer);
    session.start();
    expect(session.getSnapshot().phase).toBe("idle");
    expect(session.join("12")).toBe(false);
    expect(session.join("bv rm00 0001")).toBe(true);
    expect(session.getSnapshot()).toMatchObject({ phase: "connecting", lastCode: "BV-RM00-0001" });
  });

  it("keeps three editors identical while everyone types, resending stale steps after a rebase", async () => {
    const { net, host, guests } = await session(2);
    const [first, second] = guests as [Writer, Writer];
    expect(first.phase).toBe("guest");
    expect(docJSON(first)).toEqual(docJSON(host));

    host.type(" Host.");
    first.type(" One.", 0);
    second.type(" Two.", 1);
    await net.settle();
    for (const writer of [first, second]) expect(docJSON(writer)).toEqual(docJSON(host));
    expect(host.state.doc.textContent).toContain("Host.");
    expect(host.state.doc.textContent).toContain("ONE.");
    expect(host.state.doc.textContent).toContain("Two.");

    // The second guest's first `steps` came at a version the host had passed: sent twice.
    const stepsOf = (writer: Writer) =>
      net.sent.filter((s) => s.message.type === "steps" && s.message.clientID === idOf(writer));
    expect(stepsOf(second).length).toBeGreaterThanOrEqual(2);
    expect(stepsOf(second)[0]!.message.version).toBeLessThan(
      stepsOf(second).at(-1)!.message.version as number,
    );
  });

  it("sends the host's steps from within its change, each change once, and stays in step", async () => {
    const { net, host, guests } = await session(2);
    const confirmed = () =>
      net.sent.filter((s) => s.message.type === "confirmed").map((s) => s.message);
    const before = confirmed().length;
    // Two changes in one task, and a guest's change between them and the host's confirmation.
    host.type("a");
    expect(confirmed().slice(before)).toHaveLength(2);
    host.type("b");
    guests[0]!.type("c", 0);
    const sent = confirmed().slice(before);
    expect(sent).toHaveLength(4);
    expect(sent.map((m) => m.from)).toEqual([
      sent[0]!.from,
      sent[0]!.from,
      (sent[0]!.from as number) + 1,
      (sent[0]!.from as number) + 1,
    ]);
    await net.settle();
    for (const guest of guests) expect(docJSON(guest)).toEqual(docJSON(host));
    expect(host.state.doc.lastChild!.textContent).toMatch(/ab$/);
    expect(host.state.doc.firstChild!.textContent).toMatch(/C$/);
    // The host's own confirmation sent nothing more.
    expect(
      confirmed()
        .slice(before)
        .filter((m) => (m.clientIDs as string[])[0] === idOf(host)),
    ).toHaveLength(4);
  });

  it("sends only the changed field as a patch, and element edits as steps alone", async () => {
    const { net, host, guests } = await session(1);
    const guest = guests[0]!;
    const patches = () =>
      net.sent.filter((s) => s.message.type === "shared").map((s) => s.message.ops);

    guest.change((d) => {
      const board = d.project.beat_board!;
      return {
        ...d,
        project: {
          ...d.project,
          beat_board: { ...board, beats: [{ ...board.beats![0]!, title: "Start" }] },
        },
      };
    });
    host.change((d) => ({
      ...d,
      project: { ...d.project, metadata: { ...d.project.metadata, title: "Storm" } },
    }));
    await net.settle();
    const ops = patches().map((list) => (list as { path: string[] }[]).map((op) => op.path));
    expect(ops[0]).toEqual([["project", "beat_board", "beats", "b1"]]);
    expect(ops).toContainEqual([["project", "metadata", "title"]]);
    expect(guest.document.project.metadata.title).toBe("Storm");
    expect(host.document.project.beat_board!.beats![0]!.title).toBe("Start");

    const before = net.sent.length;
    guest.type("!");
    guest.change((d) => ({ ...d, project: { ...d.project, elements: [] } }));
    await net.settle();
    expect(net.sent.slice(before).map((s) => s.message.type)).not.toContain("shared");
  });

  it("catches a returning guest up with exactly the steps it missed", async () => {
    const { net, host, guests } = await session(1);
    const guest = guests[0]!;
    net.dropLinks(guest);
    expect(guest.phase).toBe("reconnecting");
    for (const letter of "abc") host.type(letter);
    await net.settle();
    const catchup = net.sent.find((s) => s.message.type === "catchup")!.message;
    expect((catchup.steps as unknown[]).length).toBe(3);
    expect(guest.phase).toBe("guest");
    expect(docJSON(guest)).toEqual(docJSON(host));
  });

  it("refuses a denied guest, closes private copies when the host ends, and removes guests", async () => {
    const { net, host, guests, code } = await session(2);
    const late = new Writer(net, createEmptyDocument(), "Late");
    late.session.join(code);
    await net.settle();
    host.session.deny(host.session.getSnapshot().requests[0]!.id);
    await net.settle();
    expect(late.session.getSnapshot().ended).toBe("denied");

    host.session.remove(idOf(guests[0]!));
    await net.settle();
    expect(guests[0]!.session.getSnapshot().ended).toBe("removed");
    expect(guests[0]!.copyClosed).toBe(true);

    host.session.end();
    await net.settle();
    expect(host.phase).toBe("idle");
    expect(guests[1]!.session.getSnapshot().ended).toBe("ended");
    expect(guests[1]!.copyClosed).toBe(true);
  });
});

describe("palette colours", () => {
  it("lets a guest join a script with palette colours and take a colour set live", async () => {
    const document = screenplay();
    document.project.elements[0]!.scene_color = "teal";
    document.project.notes = [
      {
        id: "n1",
        text: "Check.",
        anchor: {
          from: { element_id: document.project.elements[1]!.id, offset: 0 },
          to: { element_id: document.project.elements[1]!.id, offset: 3 },
        },
        color: "yellow",
      },
    ];
    const net = new FakeNetwork();
    const host = new Writer(net, document, "Host");
    host.session.start();
    await net.settle();
    const guest = new Writer(net, createEmptyDocument(), "Guest");
    guest.session.join(host.session.getSnapshot().code!);
    await net.settle();
    host.session.allow(host.session.getSnapshot().requests[0]!.id);
    await net.settle();
    expect(guest.phase).toBe("guest");
    expect(docJSON(guest)).toEqual(docJSON(host));

    host.change((d) => ({
      ...d,
      project: {
        ...d.project,
        beat_board: { beats: [{ ...d.project.beat_board!.beats![0]!, color: "purple" }] },
      },
    }));
    await net.settle();
    expect(guest.phase).toBe("guest");
    expect(guest.document.project.beat_board?.beats?.[0]?.color).toBe("purple");
  });
});

describe("announcements and codes", () => {
  it("tells a guest it joined the host's session, and the host who joined", async () => {
    const { host, guests } = await session(2);
    expect(guests[1]!.session.getSnapshot().toast?.text).toBe("You joined Host's session.");
    expect(guests[0]!.session.getSnapshot().toast?.text).toBe("Guest 2 joined the session.");
    expect(guests[0]!.session.getSnapshot().participants.map((p) => p.name)).toEqual([
      "Host",
      "Guest 1",
      "Guest 2",
    ]);
    expect(host.session.getSnapshot().toast?.text).toBe("Guest 2 joined the session.");
  });

  it("tells the host of a code the service changed, not of one it asked for; guests stay", async () => {
    const { net, host, guests, code } = await session(1);
    host.session.newCode();
    await net.settle();
    const asked = host.session.getSnapshot().code!;
    expect(asked).not.toBe(code);
    expect(host.session.getSnapshot().notice).toBeNull();

    net.restartService();
    await net.settle();
    expect(host.session.getSnapshot().codeStatus).toBe("unreachable");
    vi.advanceTimersByTime(roomRetryFirstMs);
    await net.settle();
    const renewed = host.session.getSnapshot();
    expect(renewed.codeStatus).toBe("open");
    expect(renewed.code).not.toBe(asked);
    expect(renewed.notice).toBe("new_code");
    expect(guests[0]!.phase).toBe("guest");

    const late = new Writer(net, createEmptyDocument(), "Late");
    late.session.join(renewed.code!);
    await net.settle();
    host.session.allow(host.session.getSnapshot().requests[0]!.id);
    await net.settle();
    expect(late.phase).toBe("guest");
    expect(docJSON(late)).toEqual(docJSON(host));
  });
});

describe("hand-over", () => {
  it("moves hosting to the chosen guest; the former host comes first and keeps its screenplay", async () => {
    const { net, host, guests } = await session(2);
    const [chosen, other] = guests as [Writer, Writer];
    const hostId = idOf(host);
    host.session.makeHost(idOf(chosen));
    await net.settle();
    vi.advanceTimersByTime(1000);
    await net.settle();
    expect(chosen.phase).toBe("hosting");
    expect(chosen.session.getSnapshot().notice).toBe("now_host");
    expect(host.phase).toBe("guest");
    expect(other.phase).toBe("guest");
    expect(chosen.session.getSnapshot().participants[1]!.id).toBe(hostId);
    expect(host.copyClosed).toBe(false);
    host.type(" after");
    await net.settle();
    expect(docJSON(other)).toEqual(docJSON(host));
    expect(docJSON(chosen)).toEqual(docJSON(host));
  });

  it("answers a ready from someone else with cancelled, refuses rejoins, gives up after 20000 ms", async () => {
    const { net, host, guests } = await session(2);
    const [chosen, other] = guests as [Writer, Writer];
    net.silentRooms = true;
    host.session.makeHost(idOf(chosen));
    net.inject(host, other, { type: "handover-ready", code: "BV-RM00-9999" });
    await net.settle();
    expect(net.sent.filter((s) => s.message.type === "handover-cancelled")).toHaveLength(1);
    expect(host.session.getSnapshot().handingOver).toBe("Guest 1");

    net.dropLinks(other);
    await net.settle();
    expect(other.session.getSnapshot().ended).toBe("lost");

    vi.advanceTimersByTime(handoverTimeoutMs);
    await net.settle();
    expect(host.session.getSnapshot()).toMatchObject({
      handingOver: null,
      notice: "handover_failed",
      phase: "hosting",
    });
    host.type("x");
    await net.settle();
    expect(docJSON(chosen)).toEqual(docJSON(host));
  });
});

describe("a host whose program is gone", () => {
  /** Advances the clock a second at a time until `done`, answering the milliseconds it took. */
  async function timeUntil(net: FakeNetwork, done: () => boolean, limit: number) {
    let waited = 0;
    while (!done() && waited < limit) {
      vi.advanceTimersByTime(1000);
      waited += 1000;
      await net.settle();
    }
    return waited;
  }

  it.each([
    { guestCopies: true, copy: "kept" },
    { guestCopies: false, copy: "closing" },
  ])(
    "ends a guest within 10 s once the service has no room (copies allowed: $guestCopies)",
    async ({ guestCopies }) => {
      const { net, host, guests } = await session(1);
      const guest = guests[0]!;
      host.session.setGuestCopies(guestCopies);
      guest.type(" Sent.");
      await net.settle();
      expect(host.state.doc.textContent).toContain("Sent.");
      // Killed before the host's first beat: what it said on letting the guest in is enough.
      net.vanish(host);
      guest.type(" Unsent.", 0);
      await net.settle();
      const waited = await timeUntil(net, () => guest.phase === "ended", 30_000);
      expect(waited).toBeLessThanOrEqual(10_000);
      const ended = guest.session.getSnapshot();
      expect(ended.ended).toBe("host_gone");
      // The guest's typing is still in its editor either way; only a private copy waits to close.
      expect(guest.state.doc.textContent).toContain("UNSENT.");
      expect(guest.copyClosed).toBe(false);
      expect(ended).toMatchObject({
        copyKept: guestCopies,
        closingCopy: !guestCopies,
        copyClosed: false,
      });
      if (!guestCopies) {
        expect(ended.unsentText).toBe("INT. ROOM - DAY UNSENT.");
        guest.session.dismiss();
        expect(guest.copyClosed).toBe(true);
        expect(guest.session.getSnapshot().phase).toBe("idle");
      }

      // What still arrives over the dead host's links is ignored.
      net.deliverStale(guest, { type: "confirmed", from: 0, steps: [], clientIDs: [] });
      net.deliverStale(guest, { type: "bye", reason: "removed" });
      await net.settle();
      expect(guest.session.getSnapshot().ended).toBe(guestCopies ? "host_gone" : null);
    },
  );

  it("keeps a guest whose link only dropped: the host's room answers its rejoin", async () => {
    const { net, host, guests } = await session(1);
    const guest = guests[0]!;
    net.dropLinks(guest);
    await net.settle();
    await timeUntil(net, () => guest.phase === "guest", 30_000);
    expect(guest.phase).toBe("guest");
    guest.type(" Back.");
    await net.settle();
    expect(host.state.doc.textContent).toContain("Back.");
  });

  it("does not count a busy guest's own late watch as the host's silence", async () => {
    const { net, host, guests } = await session(1);
    const guest = guests[0]!;
    vi.advanceTimersByTime(hostAliveMs);
    await net.settle();
    const phases: string[] = [];
    guest.session.subscribe(() => phases.push(guest.phase));
    // The guest's page hung for 20 s: its clock moved on without its timers or the links' news.
    vi.setSystemTime(Date.now() + 20_000);
    vi.advanceTimersByTime(1000);
    await net.settle();
    expect(phases).not.toContain("reconnecting");
    host.type(" Still here.");
    await net.settle();
    expect(guest.state.doc.textContent).toContain("Still here.");
  });
});
