// The desktop bridge as a page that opens one script sees it, for the benchmarks and the window
// tests that drive the interface in a plain browser.

/**
 * The desktop bridge, faked inside the page (an init script, so it must stand alone): the open
 * dialog names a file, read_document answers `doc` (the script's argument) or else
 * `window.__benchDocument`, and everything else is refused as the plain browser would.
 */
export const fakeOpenHost = (doc) => {
  const callbacks = new Map();
  let next = 1;
  const answers = {
    installed_dictionaries: () => [],
    recovery_list: () => [],
    "plugin:window|is_maximized": () => false,
    "plugin:event|listen": () => next++,
    "plugin:dialog|open": () => "/w/Bench.brevane",
    read_document: () => doc ?? window.__benchDocument,
  };
  window.__BREVANE_HOST__ = {
    invoke(name) {
      const answer = answers[name];
      return answer ? Promise.resolve(answer()) : Promise.reject(`${name} is not answered here`);
    },
    registerCallback(callback) {
      callbacks.set(next, callback);
      return next++;
    },
    unregisterCallback(id) {
      callbacks.delete(id);
    },
  };
};
