import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Participant } from "../peerMessages";
import { idleSessionState, type CollabSession, type SessionSnapshot } from "../sessionTypes";
import { CollabStatusChip, CollabToast, noCodeText, toastMs } from "./CollabNotices";
import { JoinRequestPopup } from "./CollabPeople";
import { CollaborateDialog } from "./CollaborateDialog";
import { SessionCodeInput } from "./SessionCodeInput";

/** A session whose snapshot the test sets; operations are spies. */
function fakeSession(initial: Partial<SessionSnapshot> = {}) {
  let snapshot: SessionSnapshot = { ...idleSessionState, ...initial };
  const listeners = new Set<() => void>();
  const ops = {
    start: vi.fn(),
    join: vi.fn(() => true),
    retryJoin: vi.fn(),
    rejoinNow: vi.fn(),
    dismiss: vi.fn(),
    end: vi.fn(),
    allow: vi.fn(),
    deny: vi.fn(),
    remove: vi.fn(),
    makeHost: vi.fn(),
    cancelHandover: vi.fn(),
    newCode: vi.fn(),
    setGuestCopies: vi.fn(),
    setPresence: vi.fn(),
    documentChanged: vi.fn(),
    releaseCopy: vi.fn(),
  };
  const session: CollabSession = {
    ...ops,
    getSnapshot: () => snapshot,
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    get active() {
      return snapshot.phase !== "idle" && snapshot.phase !== "ended";
    },
  };
  const set = (patch: Partial<SessionSnapshot>) =>
    act(() => {
      snapshot = { ...snapshot, ...patch };
      for (const listener of [...listeners]) listener();
    });
  return { session, ops, set };
}

const person = (id: string, name: string, extra: Partial<Participant> = {}): Participant => ({
  id,
  name,
  color: "#2f9e44",
  host: false,
  ...extra,
});
const host = person("h", "Hana", { host: true });
const markup = "<img src=x onerror=alert(1)>";

function renderDialog(
  session: CollabSession,
  props: { cannotHost?: string | null; name?: string } = {},
) {
  return render(
    <CollaborateDialog
      session={session}
      displayName={props.name ?? "Hana"}
      onDisplayName={() => {}}
      onProfile={() => {}}
      cannotHost={props.cannotHost ?? null}
      onJoin={() => {}}
      onClose={() => {}}
    />,
  );
}

const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

afterEach(() => vi.useRealTimers());

describe("Collaborate dialog", () => {
  it("tabs from the name to the code field and on to the buttons, past the Preferences link", () => {
    const { session } = fakeSession();
    const view = renderDialog(session, { name: "Hana" });
    const panel = view.container.ownerDocument.querySelector(".collab-start")!;
    const tabbable = [...panel.querySelectorAll<HTMLElement>("input, button, textarea, a[href]")]
      .filter((element) => element.tabIndex >= 0)
      .map((element) => element.getAttribute("placeholder") ?? element.textContent!.trim());
    expect(tabbable).toEqual(["Your name", "XXXX-XXXX", "Join", "Start Session"]);
    expect(button("Preferences → Profile").tabIndex).toBe(-1);
  });

  it("keeps Start Session and Join shut without a screenplay or a name", () => {
    const { session } = fakeSession();
    const reason = "Open or create a screenplay first; then share it from here.";
    const view = renderDialog(session, { cannotHost: reason });
    expect(screen.getByText(reason)).toBeTruthy();
    expect(button("Start Session").disabled).toBe(true);
    view.unmount();

    renderDialog(session, { name: "" });
    fireEvent.change(screen.getByLabelText("Session code"), { target: { value: "7K2QM9XH" } });
    expect(button("Start Session").disabled).toBe(true);
    expect(button("Join").disabled).toBe(true);
  });

  it.each([
    ["two guests", [host, person("a", "Ana"), person("b", "Ben")], true],
    ["no guest", [host], false],
  ])("says who stays when the service is unreachable with %s", (_, participants, stays) => {
    const { session } = fakeSession({
      phase: "hosting",
      codeStatus: "unreachable",
      self: host,
      participants,
    });
    renderDialog(session);
    const alert = screen.getByRole("alert");
    expect(alert.textContent).toContain(
      "Could not reach Brevane’s session service, so there is no code",
    );
    expect(alert.textContent!.includes(" (everyone already here stays)")).toBe(stays);
  });

  it("shows an away writer without a view or Make Host but with Remove, and no Make Host during a hand-over", () => {
    const { session, set } = fakeSession({
      phase: "hosting",
      codeStatus: "open",
      code: "BV-7K2Q-M9XH",
      self: host,
      participants: [host, person("a", "Ana", { away: true }), person("b", "Ben")],
      presence: { a: { view: "beatBoard", focus: [] }, b: { view: "script", focus: [] } },
    });
    renderDialog(session);
    const rows = within(screen.getByRole("list", { name: "People in the session" })).getAllByRole(
      "listitem",
    );
    expect(rows[1]!.textContent).toContain("Ana (reconnecting…)");
    expect(rows[1]!.textContent).not.toContain("Beat Board");
    expect(screen.queryByRole("button", { name: "Make Ana the host" })).toBeNull();
    expect(screen.getByRole("button", { name: "Remove Ana from the session" })).toBeTruthy();
    expect(rows[2]!.textContent).toContain("Ben · Script");
    expect(screen.getByRole("button", { name: "Make Ben the host" })).toBeTruthy();

    set({ handingOver: "Ben" });
    expect(screen.queryAllByRole("button", { name: /^Make .* the host$/ })).toEqual([]);
    expect(button("Cancel")).toBeTruthy();
  });

  it("refuses a code with a U and clears the error on the next edit", () => {
    const { session } = fakeSession();
    const onJoin = vi.fn();
    render(
      <CollaborateDialog
        session={session}
        displayName="Hana"
        onDisplayName={() => {}}
        onProfile={() => {}}
        cannotHost={null}
        onJoin={onJoin}
        onClose={() => {}}
      />,
    );
    const field = screen.getByLabelText("Session code") as HTMLInputElement;
    fireEvent.change(field, { target: { value: "7K2QM9XU" } });
    fireEvent.click(button("Join"));
    expect(screen.getByRole("alert").textContent).toContain("That is not a session code");
    expect(onJoin).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: "7K2QM9XH" } });
    expect(screen.queryByRole("alert")).toBeNull();
    fireEvent.click(button("Join"));
    expect(onJoin).toHaveBeenCalledWith("BV-7K2Q-M9XH");
  });
});

describe("session code field", () => {
  function field(initial = "") {
    let value = initial;
    const view = render(<SessionCodeInput value={value} onChange={(raw) => (value = raw)} />);
    const input = screen.getByLabelText("Session code") as HTMLInputElement;
    const rerender = () =>
      view.rerender(<SessionCodeInput value={value} onChange={(raw) => (value = raw)} />);
    return { input, rerender, value: () => value };
  }

  it.each([
    ["a message holding the code", "join me: bv 7k2q m9xh thanks", "7K2QM9XH"],
    ["100 KB of letters", "A".repeat(100_000), "AAAAAAAA"],
  ])("keeps at most 8 characters when pasting %s", (_, text, expected) => {
    const { input, value } = field();
    fireEvent.paste(input, { clipboardData: { getData: () => text } });
    expect(value()).toBe(expected);
  });

  it.each(["BV-4G99-27T3", "bv4g9927t3", " 4g99 27t3 ", "Bv-4g99-27t3"])(
    "turns %j, typed a character at a time, into 4G99-27T3",
    (typed) => {
      const { input, rerender, value } = field();
      for (const char of typed) {
        const text = input.value + char;
        fireEvent.change(input, { target: { value: text, selectionStart: text.length } });
        rerender();
      }
      expect(value()).toBe("4G9927T3");
      expect(input.value).toBe("4G99-27T3");
      expect(input.selectionStart).toBe(9);
    },
  );

  it.each(["BV-4G99-27T3", "bv4g9927t3", " 4g99 27t3 "])(
    "turns %j, pasted, into 4G99-27T3",
    (text) => {
      const { input, value } = field();
      fireEvent.paste(input, { clipboardData: { getData: () => text } });
      expect(value()).toBe("4G9927T3");
    },
  );

  it.each([
    {
      what: "a kept copy after the host is gone",
      ended: "host_gone",
      copy: { copyKept: true },
      says: "Your copy stays open here with everything you wrote",
      never: "closes",
    },
    {
      what: "a private copy waiting to close",
      ended: "host_gone",
      copy: { closingCopy: true, unsentText: "INT. YARD - NIGHT\nAna runs." },
      says: "it goes with the host: it closes here when you close this notice",
      never: "Your copy",
    },
    {
      what: "a lost private copy",
      ended: "lost",
      copy: { copyClosed: true },
      says: "so it was closed here",
      never: "Your copy keeps your changes",
    },
  ] as const)("tells the truth about $what", ({ ended, copy, says, never }) => {
    const { session, ops } = fakeSession({
      phase: "ended",
      ended,
      lastCode: "BV-7K2Q-M9XH",
      ...copy,
    });
    renderDialog(session);
    const notice = screen.getByRole("alert").textContent!;
    expect(notice).toContain(says);
    expect(notice).not.toContain(never);
    const unsent = screen.queryByRole("textbox", { name: /had not confirmed/ });
    if (!("closingCopy" in copy)) {
      expect(unsent).toBeNull();
      return;
    }
    expect((unsent as HTMLTextAreaElement).value).toBe("INT. YARD - NIGHT\nAna runs.");
    // The copy is closing: no Try Again into a session from it, and closing is the writer's.
    expect(screen.queryByRole("button", { name: "Try Again" })).toBeNull();
    expect(button("Start Session").disabled).toBe(true);
    fireEvent.click(button("Close the Screenplay"));
    expect(ops.dismiss).toHaveBeenCalled();
  });

  it("says a private copy leaves with the host while it reconnects", () => {
    for (const guestCopies of [true, false]) {
      const { session } = fakeSession({ phase: "disconnected", guestCopies });
      const view = renderDialog(session);
      const text = view.container.textContent!;
      expect(text.includes("your changes are kept")).toBe(guestCopies);
      expect(text.includes("keep your copy")).toBe(guestCopies);
      view.unmount();
    }
  });

  it("hyphenates after the fourth character and keeps the caret after the typed one", () => {
    const { input, rerender, value } = field("ABCD");
    input.setSelectionRange(4, 4);
    fireEvent.change(input, { target: { value: "ABCDE", selectionStart: 5 } });
    rerender();
    expect(value()).toBe("ABCDE");
    expect(input.value).toBe("ABCD-E");
    expect(input.selectionStart).toBe(6);
  });
});

describe("toast, chip and pop-up", () => {
  it("replaces a showing toast at once and keeps the newest for 5,000 ms", () => {
    vi.useFakeTimers();
    const { session, set } = fakeSession({ toast: { id: 1, text: "Ana joined the session." } });
    render(<CollabToast session={session} />);
    act(() => vi.advanceTimersByTime(toastMs - 1000));
    set({ toast: { id: 2, text: "Ben joined the session." } });
    expect(screen.getByRole("status").textContent).toBe("Ben joined the session.");
    act(() => vi.advanceTimersByTime(toastMs - 1));
    expect(screen.getByRole("status").textContent).toBe("Ben joined the session.");
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByRole("status")).toBeNull();
  });

  it.each([
    { codeStatus: "unreachable", code: null, says: true },
    { codeStatus: "opening", code: null, says: true },
    { codeStatus: "open", code: "BV-7K2Q-M9XH", says: false },
  ] as const)("says on the chip while the host has no code ($codeStatus)", ({ says, ...room }) => {
    const { session } = fakeSession({
      phase: "hosting",
      self: host,
      participants: [host, person("a", "Ana")],
      ...room,
    });
    render(<CollabStatusChip session={session} onOpen={() => {}} />);
    const chip = screen.getByRole("button");
    expect(chip.textContent!.includes("No code")).toBe(says);
    expect(chip.title.includes(noCodeText)).toBe(says);
    expect(chip.title).toContain("Live session with Ana");
  });

  it("reads Live with one dot per writer and names the others", () => {
    const { session } = fakeSession({
      phase: "hosting",
      code: "BV-7K2Q-M9XH",
      codeStatus: "open",
      self: host,
      participants: [host, person("a", "Ana")],
    });
    render(<CollabStatusChip session={session} onOpen={() => {}} />);
    const chip = button("Live session with Ana");
    expect(chip.title).toBe("Live session with Ana");
    expect(chip.querySelector(".status-session__live")!.textContent).toBe("Live");
    expect(chip.querySelectorAll(".collab-person__dot")).toHaveLength(2);
  });

  it("draws a markup name as text and a style-breaking colour as an automatic one", () => {
    const evil = person("e", markup, { color: "red; background:url(x)" });
    const { session } = fakeSession({
      phase: "hosting",
      codeStatus: "open",
      code: "BV-7K2Q-M9XH",
      self: host,
      participants: [host, evil],
      requests: [{ id: "r", name: markup, color: "red; background:url(x)" }],
      toast: { id: 1, text: `${markup} joined the session.` },
    });
    const { container } = render(
      <>
        <JoinRequestPopup session={session} />
        <CollabToast session={session} />
      </>,
    );
    renderDialog(session);
    expect(document.querySelector("img")).toBeNull();
    expect(container.querySelector(".collab-request__text")!.textContent).toBe(
      `${markup} wants to join`,
    );
    expect(screen.getByRole("status").textContent).toContain(markup);
    const dots = [...document.querySelectorAll<HTMLElement>(".collab-person__dot")];
    expect(dots.map((dot) => dot.style.getPropertyValue("--remote-color"))).not.toContain(
      "red; background:url(x)",
    );
    expect(
      dots.every((dot) => /^#[0-9a-f]{6}$/i.test(dot.style.getPropertyValue("--remote-color"))),
    ).toBe(true);
  });
});
