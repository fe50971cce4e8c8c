// The desktop shell's bridge faked inside a served page, as an init script: the commands every
// start asks answer as on an empty machine, `answers` adds or replaces members (JavaScript source
// of object members), every call is kept on window.hostCalls as [name, args], an answer that
// throws rejects, and event handlers are registered as the real bridge does.

/** JavaScript source of a screenplay "Pilot" holding one scene heading. */
export const pilotSource = (heading: string) => `{
  format: "Brevane",
  format_version: 1,
  project: {
    id: "7d0f3c5e-9a43-4a8e-b2d6-0c2c39f1a001",
    metadata: { title: "Pilot", author: "", contact: "", notes: "" },
    title_page: { title: "", underline_title: true, credit: "Written by", authors: [],
      source: "", contact: "", date: "" },
    settings: { page_size: "letter", language: "en" },
    elements: [{ id: "e1", type: "scene_heading", text: ${JSON.stringify(heading)} }],
  },
}`;

/** The init script of a bridge answering `answers` (see above); `prelude` runs first. */
export function fakeHostScript(answers: string, prelude = ""): string {
  return `
  window.hostCalls = [];
  const callbacks = new Map();
  let next = 1;
  ${prelude}
  const answers = {
    installed_dictionaries: () => [],
    recovery_list: () => [],
    "plugin:window|is_maximized": () => false,
    "plugin:event|listen": () => next++,
    ${answers}
  };
  window.__BREVANE_HOST__ = {
    invoke(name, args) {
      window.hostCalls.push([name, args]);
      const answer = answers[name];
      if (!answer) return Promise.reject(name + " is not answered here");
      try {
        return Promise.resolve(answer(args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    registerCallback(callback) { callbacks.set(next, callback); return next++; },
    unregisterCallback(id) { callbacks.delete(id); },
  };`;
}
