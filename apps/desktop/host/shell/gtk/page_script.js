// The shell's script in the page, injected into the top frame only, before
// any page script runs. It gives the page `window.__BREVANE_HOST__`:
//
//   invoke(name, args)       one call over the "brevane" message channel: a
//                            program command or a host function
//                            ("plugin:window|minimize"); resolves with the
//                            reply (JSON value, or an ArrayBuffer for raw
//                            bytes), rejects with the bare message string
//   registerCallback(fn)     a numeric id under which the shell can run `fn`
//                            (event listeners pass it to plugin:event|listen)
//   unregisterCallback(id)   forgets it
//   deliverEvent(id, event)  how the shell runs a registered callback
//   windowLabel              the label of the window the page runs in
//   signalingEndpoint        the co-writing signaling service's origin, the
//                            one the page's security policy admits
//   launchFile               the absolute path of the file named on the
//                            command line, which the page opens, or null
//
// and handles presses on the title bar's drag regions.
//
// The channel carries only JSON-like values, so arguments travel as JSON
// text made by the page's own JSON.stringify and raw bytes as Base64 text.
// Every message carries a token that only this script knows (the shell
// writes it over the placeholder below); sub-frames, which share the
// channel but not this script, are refused. Built-ins are captured before
// any page script can replace them. This file is compiled into the program.
(() => {
  const channel = window.webkit.messageHandlers.brevane;
  const post = channel.postMessage.bind(channel);
  const token = "__BRIDGE_TOKEN__";
  const { parse, stringify } = JSON;
  const { atob, btoa } = window;
  const fromCharCode = String.fromCharCode;
  const messageOf = (e) =>
    typeof e === "string"
      ? e
      : e && typeof e.message === "string"
        ? e.message
        : String(e);
  const toBase64 = (bytes) => {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  };
  const fromBase64 = (text) => {
    const raw = atob(text);
    const out = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; i++) out[i] = raw.charCodeAt(i);
    return out.buffer;
  };

  const invoke = (name, args) => {
    const message = { name: String(name), token };
    try {
      if (args instanceof ArrayBuffer)
        message.bytes = toBase64(new Uint8Array(args));
      else if (ArrayBuffer.isView(args))
        message.bytes = toBase64(
          new Uint8Array(args.buffer, args.byteOffset, args.byteLength),
        );
      else message.args = stringify(args === undefined ? {} : args);
    } catch (e) {
      return Promise.reject(messageOf(e));
    }
    return post(message)
      .then((reply) =>
        typeof reply === "string" ? parse(reply) : fromBase64(reply.bytes),
      )
      .catch((e) => {
        throw messageOf(e);
      });
  };

  const callbacks = new Map();
  let lastCallback = 0;
  const registerCallback = (callback) => {
    lastCallback += 1;
    callbacks.set(lastCallback, callback);
    return lastCallback;
  };
  const unregisterCallback = (id) => {
    callbacks.delete(id);
  };
  const deliverEvent = (id, event) => {
    const callback = callbacks.get(id);
    if (callback) callback(event);
  };

  // Drag regions. An element marked with the attribute moves the window when
  // pressed: "true" (or an empty value) only when it is itself the pressed
  // element, "deep" anywhere inside it, "false" never. Walking outward from
  // the pressed element, an unmarked interactive element keeps its press and
  // unmarked plain elements are passed over.
  const dragAttribute = "data-drag-region";
  const interactiveTags = new Set([
    "A",
    "BUTTON",
    "INPUT",
    "SELECT",
    "TEXTAREA",
    "LABEL",
    "SUMMARY",
  ]);
  const interactiveRoles = new Set([
    "button",
    "link",
    "menuitem",
    "tab",
    "checkbox",
    "radio",
    "switch",
    "option",
  ]);
  const isInteractive = (element) => {
    if (interactiveTags.has(element.tagName)) return true;
    const editable = element.getAttribute("contenteditable");
    if (editable !== null && editable !== "false") return true;
    const tabIndex = element.getAttribute("tabindex");
    if (tabIndex !== null && tabIndex.trim() !== "-1") return true;
    return interactiveRoles.has(element.getAttribute("role"));
  };
  const pressDrags = (event) => {
    for (const node of event.composedPath()) {
      if (!(node instanceof Element)) continue;
      const mark = node.getAttribute(dragAttribute);
      if (mark === null) {
        if (isInteractive(node)) return false;
        continue;
      }
      if (mark === "false") return false;
      if (mark === "deep") return true;
      return node === event.target;
    }
    return false;
  };
  window.addEventListener(
    "mousedown",
    (event) => {
      if (event.button !== 0 || (event.detail !== 1 && event.detail !== 2))
        return;
      if (!pressDrags(event)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      const name =
        event.detail === 2
          ? "plugin:window|internal_toggle_maximize"
          : "plugin:window|start_dragging";
      invoke(name).catch(() => {});
    },
    true,
  );

  Object.defineProperty(window, "__BREVANE_HOST__", {
    value: Object.freeze({
      invoke,
      registerCallback,
      unregisterCallback,
      deliverEvent,
      windowLabel: "main",
      signalingEndpoint: "__SIGNALING_ENDPOINT__",
      launchFile: "__LAUNCH_FILE__",
      platform: "linux",
    }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
})();
