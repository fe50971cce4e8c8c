// A fake desktop bridge for the home screen's browser tests: a library of three screenplays
// with summaries (a title page, a first page, an A4 favourite), no recovery copies, and a record
// of the commands the page sent.

/** The init script that installs the fake bridge before the page loads. */
export const homeHost = `
  let next = 1;
  window.__sent = [];
  const titlePage = (title) => ({ title, underline_title: true, credit: "Written by",
    authors: [title === "" ? "" : "Ada Lane"], source: "", contact: "", date: "" });
  const element = (id, type, text) => ({ id, type, text });
  const summary = (title, page, pageSize, firstPage) => ({ title, titlePage: page, pageSize,
    firstPage, pageCount: 12, sceneCount: 9, wordCount: 2400, empty: firstPage.length === 0 });
  const day = 86400000;
  const now = Date.now();
  const screenplay = (id, title, path, time, favorite, preview) => ({
    id, kind: "screenplay", path, title, favorite, missing: false, addedAt: time - 10 * day,
    openedAt: time, modifiedAt: time,
    screenplays: [{ path, name: title, modifiedAt: time, openedAt: time, summary: preview,
      error: null }],
    openPath: path,
  });
  const snapshot = {
    storage: { projectsDir: "/home/ada/Documents/Brevane/Projects",
      exportsDir: "/home/ada/Documents/Brevane/Exports",
      defaultProjectsDir: "/home/ada/Documents/Brevane/Projects",
      defaultExportsDir: "/home/ada/Documents/Brevane/Exports" },
    entries: [
      screenplay("a", "Night Shift", "/home/ada/Night Shift.brevane", now - 3 * day, false,
        summary("Night Shift", titlePage("Night Shift"), "letter", [])),
      screenplay("b", "The Key", "/home/ada/The Key.brevane", now - day, false,
        summary("The Key", titlePage(""), "letter", [
          element("b1", "scene_heading", "EXT. QUIET STREET - DAY"),
          element("b2", "action", "Nora finds a brass key in the gutter and pockets it."),
          element("b3", "character", "NORA"),
          element("b4", "dialogue", "Somebody is going to miss this."),
        ])),
      screenplay("c", "Harbour Lights", "/home/ada/Harbour Lights.brevane", now - 7 * day, true,
        summary("Harbour Lights", titlePage("Harbour Lights"), "a4", [])),
    ],
  };
  const answers = {
    installed_dictionaries: () => [],
    recovery_list: () => [],
    library_snapshot: () => snapshot,
    "plugin:window|is_maximized": () => false,
    "plugin:event|listen": () => next++,
  };
  window.__BREVANE_HOST__ = {
    invoke(name, args) {
      window.__sent.push(name);
      const answer = answers[name];
      return answer ? Promise.resolve(answer(args)) : Promise.reject("no " + name);
    },
    registerCallback() { return next++; },
    unregisterCallback() {},
  };`;
