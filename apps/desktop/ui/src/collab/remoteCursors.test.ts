import { EditorState, TextSelection } from "prosemirror-state";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FakeNetwork, Writer } from "../../tests/support/collabFakes";
import { createEmptyDocument, newElement, type BrevaneDocument } from "../model/document";
import { nameInitials, presenceByItem } from "./presence";
import {
  cursorThrottleMs,
  remoteCursorDecorations,
  remoteCursorsKey,
  remoteCursorsOf,
  type RemoteCursor,
} from "./remoteCursors";

beforeEach(() =>
  vi.useFakeTimers({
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
  return document;
}

async function pair() {
  const net = new FakeNetwork();
  const host = new Writer(net, screenplay(), "Hana");
  host.session.start();
  await net.settle();
  const guest = new Writer(net, createEmptyDocument(), "Ana");
  guest.session.join(host.session.getSnapshot().code!);
  await net.settle();
  host.session.allow(host.session.getSnapshot().requests[0]!.id);
  await net.settle();
  return { net, host, guest };
}

const sentOfType = (net: FakeNetwork, type: string, id?: string) =>
  net.sent.filter(
    ({ message }) => message.type === type && (id === undefined || message.id === id),
  );
const idOf = (writer: Writer) => writer.session.getSnapshot().self!.id;

/** Lets the network and the caret timers run until everything is delivered. */
async function flush(net: FakeNetwork) {
  for (let round = 0; round < 10; round++) {
    await net.settle();
    vi.advanceTimersByTime(cursorThrottleMs);
  }
  await net.settle();
}

function drawn(cursor: Partial<RemoteCursor>, doc = screenplayState().doc) {
  const set = remoteCursorDecorations(
    [{ id: "a", name: "Ana", color: "#2f9e44", host: false, anchor: 0, head: 0, ...cursor }],
    doc,
  );
  return set.find().map((d) => ({ from: d.from, to: d.to, widget: d.from === d.to }));
}

function screenplayState() {
  const doc = new Writer(new FakeNetwork(), screenplay(), "x").state.doc;
  return EditorState.create({ doc });
}

describe("remote caret decorations", () => {
  it("tints the same range for a backwards selection as for a forward one", () => {
    expect(drawn({ anchor: 3, head: 9 }).filter((d) => !d.widget)).toEqual(
      drawn({ anchor: 9, head: 3 }).filter((d) => !d.widget),
    );
    expect(drawn({ anchor: 3, head: 3 }).filter((d) => !d.widget)).toEqual([]);
  });

  it("draws a caret past the local end at the end", () => {
    const { doc } = screenplayState();
    const carets = drawn({ anchor: 10_000, head: 10_000 }, doc).filter((d) => d.widget);
    expect(carets).toHaveLength(1);
    const end = TextSelection.atEnd(doc).head;
    expect(carets[0]!.from).toBe(end);
  });

  it("shows a markup name as text and replaces a colour that is not #rrggbb", () => {
    const { doc } = screenplayState();
    const set = remoteCursorDecorations(
      [
        {
          id: "e",
          name: "<img src=x onerror=alert(1)>",
          color: "red; background:url(x)",
          host: false,
          anchor: 1,
          head: 4,
        },
      ],
      doc,
    );
    const widget = set.find().find((d) => d.from === d.to)!;
    const element = (widget as unknown as { type: { toDOM: () => HTMLElement } }).type.toDOM();
    expect(element.querySelector("img")).toBeNull();
    expect(element.textContent).toBe("<img src=x onerror=alert(1)>");
    expect(element.style.getPropertyValue("--remote-color")).toMatch(/^#[0-9a-f]{6}$/);
    const range = set.find().find((d) => d.from !== d.to)!;
    expect(JSON.stringify(range)).not.toContain("url(");
  });
});

describe("carets and presence in a session", () => {
  it("sends one cursor for ten characters typed within 60 ms, and draws it where the host has it", async () => {
    const { net, host, guest } = await pair();
    const before = sentOfType(net, "cursor", idOf(guest)).length;
    for (let i = 0; i < 10; i++) guest.type("x");
    // The caret leaves once the guest's own steps are confirmed.
    await flush(net);
    const cursors = sentOfType(net, "cursor", idOf(guest)).slice(before);
    expect(cursors).toHaveLength(1);
    expect(cursors[0]!.message.head).toBe(guest.state.selection.head);
    expect(remoteCursorsOf(host.state)?.get(idOf(guest))).toMatchObject({
      name: "Ana",
      head: guest.state.selection.head,
    });
    expect(remoteCursorsOf(guest.state)?.has(idOf(host))).toBe(true);
  });

  it("takes a typing writer's caret, already moved with their text, without redrawing it", async () => {
    const { net, host, guest } = await pair();
    guest.type("x");
    await flush(net);
    const drawnNow = () =>
      remoteCursorsKey
        .getState(host.state)!
        .decorations.find()
        .map((d) => d.from);
    // Typed at the caret, the guest's text moves the guest's drawn caret along with it.
    guest.type("y");
    await net.settle();
    const moved = host.state;
    await flush(net);
    expect(host.state).toBe(moved);
    const fresh = remoteCursorDecorations(remoteCursorsOf(host.state)!.values(), host.state.doc);
    expect(drawnNow()).toEqual(fresh.find().map((d) => d.from));
    expect(drawnNow()).toEqual([guest.state.selection.head]);
    // A caret that moves without typing is drawn anew.
    guest.dispatch(guest.state.tr.setSelection(TextSelection.create(guest.state.doc, 2)));
    await flush(net);
    expect(host.state).not.toBe(moved);
    expect(drawnNow()).toEqual([2]);
  });

  it("sends presence once for the same view and ids, and lists the beats by id", async () => {
    const { net, host, guest } = await pair();
    const before = sentOfType(net, "presence").length;
    guest.session.setPresence("beatBoard", ["b1", "b2"]);
    guest.session.setPresence("beatBoard", ["b1", "b2"]);
    await net.settle();
    const sent = sentOfType(net, "presence").slice(before);
    expect(sent).toHaveLength(1);
    const marks = presenceByItem(host.session.getSnapshot(), "beatBoard");
    expect([...marks.keys()]).toEqual(["b1", "b2"]);
    expect(marks.get("b1")).toEqual([{ name: "Ana", color: expect.any(String) }]);
  });

  it("removes a writer's caret when its link drops", async () => {
    const { net, host, guest } = await pair();
    guest.type("y");
    await flush(net);
    expect(remoteCursorsOf(host.state)?.size).toBe(1);
    net.dropLinks(guest);
    await net.settle();
    expect(remoteCursorsOf(host.state)?.size).toBe(0);
  });
});

it.each([
  ["ana maria lopez", "AL"],
  ["Zoë", "ZO"],
  ["   ", "?"],
])("initials of %j are %s", (name, initials) => expect(nameInitials(name)).toBe(initials));
