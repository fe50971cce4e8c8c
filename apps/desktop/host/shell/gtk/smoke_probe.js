// The smoke test's look at the running page, run in the top frame as page
// code once the page is ready (a function body; the program compiles this
// file in). It resolves with one JSON text that the test run
// judges: what the scheme serves, how calls are answered or refused, that a
// sub-frame cannot call, that injected inline code is refused, that a close request is held while the page
// listens, that native peer links answer while the page has no WebRTC of its own, and when the page
// first painted.
return (async () => {
  const host = window.__BREVANE_HOST__;
  const call = async (name, args) => {
    try {
      return { ok: await host.invoke(name, args) };
    } catch (error) {
      return { error };
    }
  };
  const settle = async (promise) => {
    try {
      return { ok: await promise };
    } catch (error) {
      return {
        error:
          typeof error === "string" ? error : String(error && error.message),
      };
    }
  };
  // Waits for `done()` for at most `frames` animation frames.
  const waitFor = async (done, frames = 300) => {
    for (let i = 0; i < frames && !done(); i++) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
  };

  const files = {};
  for (const path of ["/", "/index", "/index.html", "/assets/missing.js"]) {
    const response = await fetch(path);
    const body = await response.text();
    files[path] = {
      status: response.status,
      type: response.headers.get("content-type"),
      policy: response.headers.get("content-security-policy"),
      page: body.includes('<div id="root">'),
    };
  }

  const calls = {};
  for (const [name, args] of [
    ["installed_dictionaries", {}],
    ["nope", {}],
    ["plugin:updater|check", {}],
    ["plugin:nosuch|x", {}],
    ["plugin:dialog|message", {}],
    ["plugin:window|maximize", { label: "main" }],
    ["plugin:window|set_title", { label: "main", value: "x" }],
    ["plugin:window|is_maximized", { label: "main" }],
    ["plugin:window|title", { label: "main" }],
    ["plugin:app|version", {}],
  ]) {
    calls[name] = await call(name, args);
  }

  // The message channel exists in every frame; only the top frame's script
  // knows the token.
  const frame = document.createElement("iframe");
  document.body.append(frame);
  const sub = frame.contentWindow;
  const subFrame = {
    hostInjected: sub.__BREVANE_HOST__ !== undefined,
    call: await settle(
      sub.webkit.messageHandlers.brevane.postMessage({
        name: "installed_dictionaries",
        args: "{}",
      }),
    ),
    peer: await settle(
      sub.webkit.messageHandlers.brevane.postMessage({
        name: "plugin:peer|open",
        args: '{"initiator":true,"iceServers":[]}',
      }),
    ),
  };
  frame.remove();
  const untokened = await settle(
    window.webkit.messageHandlers.brevane.postMessage({
      name: "installed_dictionaries",
      args: "{}",
    }),
  );

  // Markup injected into the page: an inline event handler and an inline
  // script. The policy must refuse both (two violations) and neither may run.
  const violations = [];
  const onViolation = (event) =>
    violations.push(event.effectiveDirective.replace(/-(elem|attr)$/, ""));
  document.addEventListener("securitypolicyviolation", onViolation);
  window.__brevaneInjectedRan = [];
  const holder = document.createElement("div");
  holder.innerHTML =
    '<img src="data:," onerror="window.__brevaneInjectedRan.push(\'img\')">';
  document.body.append(holder);
  const script = document.createElement("script");
  script.textContent = "window.__brevaneInjectedRan.push('script')";
  document.body.append(script);
  await waitFor(() => violations.length >= 2);
  document.removeEventListener("securitypolicyviolation", onViolation);
  holder.remove();
  script.remove();
  const injected = { violations, ran: window.__brevaneInjectedRan };

  const heard = [];
  const handler = host.registerCallback((event) => heard.push(event));
  const target = { kind: "Window", label: "main" };
  const listen = await call("plugin:event|listen", {
    event: "window:close-requested",
    target,
    handler,
  });
  const close = await call("plugin:window|close", { label: "main" });
  await waitFor(() => heard.length > 0);
  const afterClose = await call("plugin:window|is_maximized", {
    label: "main",
  });
  const unlisten = await call("plugin:event|unlisten", {
    event: "window:close-requested",
    eventId: listen.ok,
  });
  host.unregisterCallback(handler);

  // A native peer link: the initiator's offer arrives as an event, and a
  // closed link is unknown.
  const signals = [];
  const peerHandler = host.registerCallback((event) => signals.push(event));
  const peerListen = await call("plugin:event|listen", {
    event: "peer:signal",
    target: { kind: "Any" },
    handler: peerHandler,
  });
  const opened = await call("plugin:peer|open", {
    initiator: true,
    iceServers: [{ urls: "stun:127.0.0.1:3478" }],
  });
  const link = opened.ok;
  await waitFor(() => signals.length > 0, 3000);
  const firstSignal = signals[0] && signals[0].payload;
  const peer = {
    rtc: typeof RTCPeerConnection,
    link: typeof link === "string" && /^[0-9a-f]{24}$/.test(link),
    offer: Boolean(
      firstSignal &&
        firstSignal.link === link &&
        firstSignal.signal.kind === "offer" &&
        firstSignal.signal.sdp.startsWith("v=0"),
    ),
    buffered: await call("plugin:peer|buffered_amount", { link }),
    notOpen: await call("plugin:peer|send", { link, text: "x" }),
    badSignal: await call("plugin:peer|signal", {
      link,
      signal: { kind: "answer", sdp: "no description" },
    }),
    close: await call("plugin:peer|close", { link }),
    closedSend: await call("plugin:peer|send", { link, text: "x" }),
  };
  await call("plugin:event|unlisten", {
    event: "peer:signal",
    eventId: peerListen.ok,
  });
  host.unregisterCallback(peerHandler);

  const paints = performance
    .getEntriesByType("paint")
    .map((entry) => entry.name);
  const firstPaint =
    performance.getEntriesByName("first-contentful-paint")[0] ||
    performance.getEntriesByName("first-paint")[0];

  return JSON.stringify({
    files,
    calls,
    subFrame,
    untokened,
    injected,
    closeHold: { listen, close, heard, afterClose, unlisten },
    peer,
    paints,
    firstPaintEpochMs: firstPaint
      ? performance.timeOrigin + firstPaint.startTime
      : null,
  });
})();
