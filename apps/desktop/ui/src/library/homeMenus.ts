// The entries of the home screen's context menus, built from the entry and the actions the
// home screen offers for it.

import type { MenuEntry } from "../kit/ContextMenu";
import type { LibraryEntry } from "./libraryRecords";

/** What the library entry's menu can do. */
interface EntryMenuActions {
  locate(): void;
  open(): void;
  showProject(): void;
  newScreenplay(): void;
  rename(): void;
  duplicate(): void;
  addToProject(): void;
  reveal(): void;
  toggleFavorite(): void;
  remove(): void;
  deleteFromDisk(): void;
}

const item = (label: string, onSelect: () => void, icon?: string, danger?: boolean): MenuEntry => ({
  type: "item",
  label,
  onSelect,
  ...(icon ? { icon } : {}),
  ...(danger ? { danger } : {}),
});
const separator: MenuEntry = { type: "separator" };

/** The menu of a library card; `hasProjects` when the library holds a project entry. */
export function entryMenu(
  entry: LibraryEntry,
  hasProjects: boolean,
  actions: EntryMenuActions,
): MenuEntry[] {
  const present = !entry.missing;
  const project = entry.kind === "project";
  const entries: MenuEntry[] = [];
  if (!present) entries.push(item("Locate…", actions.locate, "search"));
  if (present) {
    entries.push(item("Open", actions.open));
    if (project) {
      entries.push(item("Show Screenplays", actions.showProject, "layoutGrid"));
      entries.push(item("New Screenplay in Project", actions.newScreenplay, "plus"));
    }
    entries.push(separator, item("Rename…", actions.rename));
    entries.push(item("Duplicate", actions.duplicate, "duplicate"));
    if (!project && hasProjects) entries.push(item("Add to Project…", actions.addToProject));
    entries.push(item("Open File Location", actions.reveal, "goTo"));
  }
  entries.push(
    separator,
    item(entry.favorite ? "Remove from Favorites" : "Add to Favorites", actions.toggleFavorite),
    item("Remove from Home Screen", actions.remove),
  );
  if (present)
    entries.push(separator, item("Delete from Disk…", actions.deleteFromDisk, "trash", true));
  return entries;
}

/** What the menu of a screenplay in the project view can do. */
interface ScreenplayMenuActions {
  open(): void;
  rename(): void;
  duplicate(): void;
  reveal(): void;
  deleteFromDisk(): void;
}

/** The menu of a screenplay card in the project view. */
export function projectScreenplayMenu(actions: ScreenplayMenuActions): MenuEntry[] {
  return [
    item("Open", actions.open),
    separator,
    item("Rename…", actions.rename),
    item("Duplicate", actions.duplicate, "duplicate"),
    item("Open File Location", actions.reveal, "goTo"),
    separator,
    item("Delete from Disk…", actions.deleteFromDisk, "trash", true),
  ];
}
