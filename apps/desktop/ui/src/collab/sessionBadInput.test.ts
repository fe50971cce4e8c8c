import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeNetwork, Writer } from "../../tests/support/collabFakes";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../model/document";

beforeEach(() => vi.useFakeTimers({ now: 1_000_000 }));
afterEach(() => vi.useRealTimers());

function screenplay(): BrevaneDocument {
  const document = createEmptyDocument("Rain");
  document.project.elements = [newElement("action", "She waits.")];
  return document;
}

async function pair(hostDocument = screenplay()) {
  const net = new FakeNetwork();
  const host = new Writer(net, hostDocument, "Host");
  host.session.start();
  await net.settle();
  const guest = new Writer(net, createEmptyDocument(), "Guest");
  guest.session.join(host.session.getSnapshot().code!);
  await net.settle();
  const request = host.session.getSnapshot().requests[0];
  if (request) host.session.allow(request.id);
  await net.settle();
  return { net, host, guest };
}

const step = (text: string) => ({
  stepType: "replace",
  from: 1,
  to: 1,
  slice: { content: [{ type: "text", text }] },
});

describe("messages a guest sends", () => {
  const cases: [string, (guestId: string) => Record<string, unknown>, boolean][] = [
    [
      "a patch into a prototype",
      () => ({
        type: "shared",
        ops: [{ path: ["project", "__proto__", "polluted"], value: 1 }],
        seq: 1,
      }),
      true,
    ],
    [
      "a patch of an editor field",
      () => ({ type: "shared", ops: [{ path: ["project", "elements"], value: [] }], seq: 1 }),
      true,
    ],
    [
      "a patch that breaks its record",
      () => ({
        type: "shared",
        ops: [{ path: ["project", "metadata", "title"], value: 7 }],
        seq: 1,
      }),
      true,
    ],
    [
      "1,001 steps",
      (id) => ({
        type: "steps",
        version: 0,
        steps: Array.from({ length: 1001 }, () => step("x")),
        clientID: id,
      }),
      true,
    ],
    [
      "a step of an unknown node type",
      (id) => ({
        type: "steps",
        version: 0,
        steps: [{ stepType: "replace", from: 1, to: 1, slice: { content: [{ type: "bogus" }] } }],
        clientID: id,
      }),
      true,
    ],
    [
      "steps in another writer's name",
      () => ({ type: "steps", version: 0, steps: [step("x")], clientID: "someone" }),
      true,
    ],
    ["a cursor of the wrong type", () => ({ type: "cursor", id: "x", anchor: "1", head: 1 }), true],
    [
      "a cursor past the document",
      () => ({ type: "cursor", id: "x", anchor: 1, head: 99999 }),
      false,
    ],
    ["an unknown type", () => ({ type: "gossip", text: "hi" }), false],
  ];

  it.each(cases)("%s leaves every copy as it was", async (_name, message, removes) => {
    const { net, host, guest } = await pair();
    const before = { doc: host.state.doc.toJSON(), document: host.document };
    net.inject(host, guest, message(guest.session.getSnapshot().self!.id));
    await net.settle();
    expect(host.state.doc.toJSON()).toEqual(before.doc);
    expect(host.document).toBe(before.document);
    expect({} as Record<string, unknown>).not.toHaveProperty("polluted");
    expect(host.session.getSnapshot().participants).toHaveLength(removes ? 1 : 2);
    expect(guest.session.getSnapshot().ended).toBe(removes ? "removed" : null);
  });

  it("holds back a join request whose name runs to 10,000 characters, and cuts long ones to 40", async () => {
    const net = new FakeNetwork();
    const host = new Writer(net, screenplay(), "Host");
    host.session.start();
    await net.settle();
    const code = host.session.getSnapshot().code!;
    for (const name of ["w".repeat(10000), "n".repeat(60)]) {
      const door = net.openSignaling({ role: "guest", code, rejoin: false }, () => {});
      door.signal({ kind: "request", name, color: "url(x)", protocol: 1 });
      await net.settle();
    }
    expect(host.session.getSnapshot().requests).toEqual([
      expect.objectContaining({ name: "n".repeat(40), color: "" }),
    ]);
  });
});

describe("messages the host sends", () => {
  it("makes a guest leave out of step on a broken message, its editor unchanged", async () => {
    const { net, host, guest } = await pair();
    const before = guest.state.doc.toJSON();
    net.inject(guest, host, {
      type: "participants",
      participants: [{ id: "h", name: "n".repeat(10000), color: "#112233", host: true }],
    });
    await net.settle();
    expect(guest.session.getSnapshot().ended).toBe("out_of_sync");
    expect(guest.state.doc.toJSON()).toEqual(before);
    expect(host.session.getSnapshot().participants).toHaveLength(1);
  });

  it("ends the join with lost when the welcome's document fails its checks", async () => {
    const broken = screenplay();
    (broken.project.metadata as unknown as Record<string, unknown>).title = 7;
    const { guest } = await pair(broken);
    expect(guest.session.getSnapshot().ended).toBe("lost");
    expect(guest.document.project.metadata.title).not.toBe(7);
  });
});

describe("steps that would leave a script that does not save", () => {
  // The guest's own editor gives a copied id a fresh one, so that step is sent as it stands.
  const spoilers: [string, (guest: Writer, host: Writer, net: FakeNetwork) => void][] = [
    ["inserting U+0000", (guest) => guest.type("a\u0000b", 0)],
    [
      "repeating an element id",
      (guest, host, net) => {
        const doc = host.state.doc;
        const attr = { stepType: "attr", pos: doc.child(0).nodeSize, attr: "id" };
        net.inject(host, guest, {
          type: "steps",
          version: 0,
          steps: [{ ...attr, value: doc.child(0).attrs.id }],
          clientID: guest.session.getSnapshot().self!.id,
        });
      },
    ],
  ];

  it.each(spoilers)(
    "%s: refused by the host, and the guest is given the host's script",
    async (_name, spoil) => {
      const document = screenplay();
      document.project.elements.push(newElement("action", "He waits."));
      const { net, host, guest } = await pair(document);
      const before = host.state.doc.toJSON();
      spoil(guest, host, net);
      await net.settle();
      expect(host.state.doc.toJSON()).toEqual(before);
      expect(guest.state.doc.toJSON()).toEqual(before);
      expect(guest.phase).toBe("guest");
      expect(host.session.getSnapshot().participants).toHaveLength(2);
      // The session goes on: what the guest types next reaches the host.
      guest.type(" Still.", 1);
      await net.settle();
      expect(host.state.doc.child(1).textContent).toBe("He waits. Still.");
      expect(guest.state.doc.toJSON()).toEqual(host.state.doc.toJSON());
    },
  );
});
