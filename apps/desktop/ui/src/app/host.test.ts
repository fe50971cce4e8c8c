/// <reference types="node" />
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  type BrevaneHost,
  type CloseRequest,
  type HostEvent,
  type UpdateProgress,
  closeRequestedEvent,
  currentWindow,
  dragRegionAttribute,
  hostAvailable,
  hostMissingMessage,
  invoke,
  listen,
  showOpenDialog,
  showSaveDialog,
  updateProgressEvent,
} from "./host";

describe("hostAvailable", () => {
  it.each([
    ["no host object", undefined, false],
    ["an object without invoke", {}, false],
    ["an invoke that is not a function", { invoke: "yes" }, false],
    ["a host with invoke", { invoke: () => Promise.resolve(null) }, true],
  ])("%s -> %s", (_, host, expected) => {
    (window as { __BREVANE_HOST__?: unknown }).__BREVANE_HOST__ = host;
    expect(hostAvailable()).toBe(expected);
  });
});

describe("invoke", () => {
  it("sends the name and arguments and resolves with the reply untouched", async () => {
    const reply = new ArrayBuffer(4);
    const hostInvoke = vi.fn(() => Promise.resolve(reply));
    window.__BREVANE_HOST__ = { invoke: hostInvoke };

    await expect(invoke("read_dictionary", { package: "en_US", file: "aff" })).resolves.toBe(reply);
    await invoke("installed_dictionaries");
    expect(hostInvoke.mock.calls).toEqual([
      ["read_dictionary", { package: "en_US", file: "aff" }],
      ["installed_dictionaries", {}],
    ]);
  });

  // Callers show the message as is, so it must arrive as the exact string whatever shape the
  // bridge rejected with, including a host that throws instead of rejecting.
  it.each([
    ["a string", () => Promise.reject('could not read "a.brevane": No such file')],
    ["an Error", () => Promise.reject(new Error('could not read "a.brevane": No such file'))],
    [
      "a DOMException",
      () => Promise.reject(new DOMException('could not read "a.brevane": No such file')),
    ],
    [
      "a synchronous throw",
      () => {
        throw 'could not read "a.brevane": No such file';
      },
    ],
  ])("rejects with the host's exact message when it fails with %s", async (_, fail) => {
    window.__BREVANE_HOST__ = { invoke: fail };
    const reason = await invoke("read_document", { path: "a.brevane" }).catch((e: unknown) => e);
    expect(reason).toBe('could not read "a.brevane": No such file');
  });

  it("rejects with a clear message when no host is present", async () => {
    await expect(invoke("installed_dictionaries")).rejects.toBe(hostMissingMessage);
  });
});

// --- the host's own script in the page, with a fake native side --------------------------

/** What the native side received, and how it answers. */
interface FakeNative {
  calls: { name: string; args: Record<string, unknown>; token: unknown }[];
  answers: Record<string, (args: Record<string, unknown>) => unknown>;
  host: BrevaneHost & { deliverEvent(id: number, event: unknown): void };
}

const pageScriptPath = resolve(import.meta.dirname, "../../../host/shell/gtk/page_script.js");
let removeScriptListeners: (() => void)[] = [];
afterEach(() => {
  for (const remove of removeScriptListeners) remove();
  removeScriptListeners = [];
});

// Runs the shell's page script against a stand-in `window` whose message channel answers
// from `answers` (null by default; a thrown string rejects), and installs the object it
// makes as the page's host. Its press listeners go on the real window, removed after each test.
function loadPageScript(answers: FakeNative["answers"] = {}): FakeNative {
  const native: Partial<FakeNative> & Pick<FakeNative, "calls" | "answers"> = {
    calls: [],
    answers,
  };
  const postMessage = (message: { name: string; args?: string; token: unknown }) => {
    const args = JSON.parse(message.args ?? "{}") as Record<string, unknown>;
    native.calls.push({ name: message.name, args, token: message.token });
    try {
      return Promise.resolve(JSON.stringify(answers[message.name]?.(args) ?? null));
    } catch (error) {
      return Promise.reject(new Error(String(error)));
    }
  };
  const stand: Record<string, unknown> = {
    webkit: { messageHandlers: { brevane: { postMessage } } },
    atob: window.atob.bind(window),
    btoa: window.btoa.bind(window),
    addEventListener: (type: string, listener: EventListener, capture: boolean) => {
      window.addEventListener(type, listener, capture);
      removeScriptListeners.push(() => window.removeEventListener(type, listener, capture));
    },
  };
  const source = readFileSync(pageScriptPath, "utf8").replace('"__BRIDGE_TOKEN__"', '"t0k"');
  new Function("window", source)(stand);
  native.host = stand.__BREVANE_HOST__ as FakeNative["host"];
  window.__BREVANE_HOST__ = native.host;
  return native as FakeNative;
}

describe("the page script", () => {
  it("sends every call with the token, arguments as JSON text and no arguments as {}", async () => {
    const native = loadPageScript({ installed_dictionaries: () => ["en_US"] });
    await expect(invoke("installed_dictionaries")).resolves.toEqual(["en_US"]);
    await native.host.invoke("plugin:window|start_dragging");
    expect(native.calls).toEqual([
      { name: "installed_dictionaries", args: {}, token: "t0k" },
      { name: "plugin:window|start_dragging", args: {}, token: "t0k" },
    ]);
  });
});

describe("listen", () => {
  it("registers with the host, runs the handler per event and stops after unlisten", async () => {
    const native = loadPageScript({ "plugin:event|listen": () => 7 });
    const heard: HostEvent<UpdateProgress>[] = [];
    const unlisten = await listen<UpdateProgress>(updateProgressEvent, (e) => heard.push(e));

    const handler = native.calls[0]?.args.handler as number;
    expect(native.calls[0]).toMatchObject({
      name: "plugin:event|listen",
      args: { event: "update-progress", target: { kind: "Any" }, handler: expect.any(Number) },
    });
    const event = { event: "update-progress", id: 7, payload: { downloaded: 5, total: 10 } };
    native.host.deliverEvent(handler, event);
    unlisten();
    native.host.deliverEvent(handler, event);

    expect(heard).toEqual([event]);
    await vi.waitFor(() =>
      expect(native.calls[1]).toEqual({
        name: "plugin:event|unlisten",
        args: { event: "update-progress", eventId: 7 },
        token: "t0k",
      }),
    );
  });

  it("rejects with the host's message and keeps no callback when the host refuses", async () => {
    const native = loadPageScript({
      "plugin:event|listen": () => {
        throw "Command plugin:event|listen not allowed by ACL";
      },
    });
    const handler = vi.fn();
    await expect(listen("x", handler)).rejects.toBe(
      "Command plugin:event|listen not allowed by ACL",
    );
    native.host.deliverEvent(1, { event: "x", id: 1, payload: null });
    expect(handler).not.toHaveBeenCalled();
  });

  it("rejects without a host", async () => {
    await expect(listen("x", () => {})).rejects.toBe(hostMissingMessage);
  });
});

describe("currentWindow", () => {
  it("is null without a host and otherwise names its window in every call", async () => {
    expect(currentWindow()).toBeNull();
    const native = loadPageScript({ "plugin:window|is_maximized": () => true });
    const win = currentWindow();
    await win?.minimize();
    await win?.toggleMaximize();
    await expect(win?.isMaximized()).resolves.toBe(true);
    await win?.close();
    expect(native.calls.map(({ name, args }) => [name, args])).toEqual([
      ["plugin:window|minimize", { label: "main" }],
      ["plugin:window|toggle_maximize", { label: "main" }],
      ["plugin:window|is_maximized", { label: "main" }],
      ["plugin:window|close", { label: "main" }],
    ]);
  });

  // The handler decides: the window is destroyed only after it settles without preventing.
  it.each([
    ["lets it close", async () => {}, true],
    ["prevents it", async (r: CloseRequest) => r.preventDefault(), false],
    [
      "fails",
      async () => {
        throw new Error("save failed");
      },
      false,
    ],
  ])("a close request whose handler %s", async (_, handler, destroyed) => {
    const native = loadPageScript({ "plugin:event|listen": () => 3 });
    const settled = vi.fn();
    await currentWindow()?.onCloseRequested(async (request) => {
      await handler(request);
      settled();
    });
    expect(native.calls[0]?.args).toMatchObject({
      event: closeRequestedEvent,
      target: { kind: "Window", label: "main" },
    });
    const handlerId = native.calls[0]?.args.handler as number;
    native.host.deliverEvent(handlerId, { event: closeRequestedEvent, id: 3, payload: null });

    await new Promise((resolve) => setTimeout(resolve, 0));
    const names = native.calls.map((c) => c.name);
    expect(names.includes("plugin:window|destroy")).toBe(destroyed);
    if (destroyed) expect(settled).toHaveBeenCalled();
  });
});

describe("file dialogs", () => {
  it("pass the options whole and resolve with the path or null", async () => {
    const native = loadPageScript({ "plugin:dialog|save": () => "/home/a/Pilot.brevane" });
    const filters = [{ name: "Brevane screenplay", extensions: ["brevane"] }];
    await expect(showOpenDialog({ title: "Open", directory: false, filters })).resolves.toBe(null);
    await expect(
      showSaveDialog({ title: "Save screenplay as", defaultPath: "Pilot.brevane", filters }),
    ).resolves.toBe("/home/a/Pilot.brevane");
    expect(native.calls.map(({ name, args }) => [name, args])).toEqual([
      ["plugin:dialog|open", { options: { title: "Open", directory: false, filters } }],
      [
        "plugin:dialog|save",
        { options: { title: "Save screenplay as", defaultPath: "Pilot.brevane", filters } },
      ],
    ]);
  });
});

describe("drag regions", () => {
  // The title bar of the page: marked bare areas, an unmarked toolbar with a button inside the
  // marked header, a window-controls group marked "false", and a "deep" region.
  function titleBar(): HTMLElement {
    const bar = document.createElement("div");
    bar.innerHTML = `
      <header id="header" ${dragRegionAttribute}>
        <div id="brand" ${dragRegionAttribute}="true"><img id="logo" ${dragRegionAttribute}></div>
        <div id="toolbar" role="toolbar"><button id="save"><span id="icon"></span></button></div>
        <span id="plain"></span>
        <div id="editable" contenteditable="true"></div>
        <div id="tabbable" tabindex="0"></div>
        <div id="controls" ${dragRegionAttribute}="false"><span id="glyph" ${dragRegionAttribute}></span></div>
        <div id="deep" ${dragRegionAttribute}="deep"><span id="inside"><b id="deeper"></b></span>
          <button id="deep-button"></button></div>
      </header>`;
    document.body.append(bar);
    return bar;
  }

  it.each([
    // pressed element, click count, button, expected call
    ["header", 1, 0, "plugin:window|start_dragging"],
    ["logo", 1, 0, "plugin:window|start_dragging"],
    ["brand", 2, 0, "plugin:window|internal_toggle_maximize"],
    ["logo", 3, 0, null],
    ["logo", 1, 2, null],
    ["toolbar", 1, 0, null], // unmarked, passed over; the header is not the pressed element
    ["plain", 1, 0, null],
    ["icon", 1, 0, null], // inside a button
    ["editable", 1, 0, null],
    ["tabbable", 1, 0, null],
    ["controls", 1, 0, null],
    ["glyph", 1, 0, "plugin:window|start_dragging"], // marked itself, before "false" is reached
    ["inside", 1, 0, "plugin:window|start_dragging"],
    ["deeper", 2, 0, "plugin:window|internal_toggle_maximize"],
    ["deep-button", 1, 0, null],
  ])("a press on #%s (count %i, button %i) -> %s", async (id, detail, button, expected) => {
    const native = loadPageScript();
    const bar = titleBar();
    const pageHeard = vi.fn();
    bar.addEventListener("mousedown", pageHeard);
    const press = new MouseEvent("mousedown", { bubbles: true, cancelable: true, detail, button });
    document.getElementById(id)?.dispatchEvent(press);
    await Promise.resolve();

    expect(native.calls.map((c) => c.name)).toEqual(expected ? [expected] : []);
    expect(press.defaultPrevented).toBe(expected !== null);
    expect(pageHeard).toHaveBeenCalledTimes(expected ? 0 : 1);
    bar.remove();
  });
});
