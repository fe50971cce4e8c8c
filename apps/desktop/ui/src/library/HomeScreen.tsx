// The home screen: the recover banner, the start section with the Continue Writing panel, and
// the library (filter, search, sort, favourites, cards, menus, dialogs) or one project's
// screenplays. It shows the frame's snapshot and runs library actions through the service;
// everything that changes the open document goes back to the frame through its callbacks.

import {
  useDeferredValue,
  useEffect,
  useMemo,
  useState,
  type KeyboardEvent,
  type MouseEvent,
} from "react";
import { ContextMenu, type MenuEntry } from "../kit/ContextMenu";
import { rescueFocusSoon } from "../kit/focusReturn";
import { RibbonIcon } from "../icons/icons";
import { cardMeta } from "./cardMeta";
import { HomeCard } from "./HomeCard";
import { HomeIcon } from "./HomeIcon";
import {
  homeFilterLabels,
  homeSortLabels,
  parseHomePrefs,
  searchWords,
  visibleHomeEntries,
  type HomeFilter,
  type HomeSort,
} from "./homeOrder";
import {
  EmptyLibrary,
  HomeHero,
  HomeToast,
  RecoverBanner,
  type OpenDocumentInfo,
} from "./HomePanels";
import { entryMenu } from "./homeMenus";
import {
  AddToProjectDialog,
  DeleteFromDiskDialog,
  RenameDialog,
  type DeleteTarget,
} from "./libraryDialogs";
import type { LibraryEntry, LibrarySnapshot } from "./libraryRecords";
import type { LibraryService } from "./libraryService";
import { NewProjectDialog } from "./NewProjectDialog";
import { ProjectView } from "./ProjectView";
import "../styles/home.css";

/** The system open dialog as the locate flow uses it. */
type OpenDialog = (options: {
  title: string;
  multiple: false;
  directory: boolean;
  filters?: { name: string; extensions: string[] }[];
}) => Promise<string | null>;

/** Props of `HomeScreen`, all given by the frame. */
interface HomeScreenProps {
  snapshot: LibrarySnapshot | null;
  error: string | null;
  loading: boolean;
  desktop: boolean;
  openDocument: OpenDocumentInfo | null;
  notice: string | null;
  onDismissNotice: () => void;
  library: LibraryService;
  showOpenDialog: OpenDialog;
  /** The stored "brevane.home-prefs" value and its writer. */
  readPrefs: () => unknown;
  writePrefs: (prefs: { sort: HomeSort }) => void;
  onBackToDocument: () => void;
  onCreateProject: (title: string) => Promise<unknown>;
  onNewScreenplay: (folder?: string, projectTitle?: string) => void;
  onSamples: () => void;
  onJoinSession?: () => void;
  onOpenExisting: () => void;
  onOpenFile: (path: string) => void;
  onRefresh: () => void;
  onShowPreferences: () => void;
  onPathMoved: (oldPath: string, newPath: string | null) => void;
  recoverable: number;
  onRecover?: () => void;
  onDismissRecover?: () => void;
}

/** The dialog the home screen shows, if any. */
type HomeDialog =
  | { kind: "new-project" }
  | { kind: "rename"; target: "project" | "screenplay"; path: string; initial: string }
  | { kind: "delete"; target: DeleteTarget }
  | { kind: "add-to-project"; entry: LibraryEntry };

interface OpenMenu {
  x: number;
  y: number;
  label: string;
  entries: MenuEntry[];
}

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** Where a menu opens: at the pointer, or below the card's corner for a key. */
function menuPosition(event: MouseEvent | KeyboardEvent): { x: number; y: number } {
  if ("clientX" in event && event.clientX > 0) return { x: event.clientX, y: event.clientY };
  const card = (event.currentTarget as HTMLElement).closest(".home-card") ?? event.currentTarget;
  const box = (card as HTMLElement).getBoundingClientRect();
  return { x: box.left + 24, y: box.top + 40 };
}

/** The home screen. */
export function HomeScreen(props: HomeScreenProps) {
  const { library, snapshot } = props;
  const [sort, setSort] = useState<HomeSort>(() => parseHomePrefs(props.readPrefs()).sort);
  const [filter, setFilter] = useState<HomeFilter>("all");
  const [search, setSearch] = useState("");
  const deferredSearch = useDeferredValue(search);
  const [projectId, setProjectId] = useState<string | null>(null);
  const [selected, setSelected] = useState<string | null>(null);
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const [dialog, setDialog] = useState<HomeDialog | null>(null);
  const [toast, setToast] = useState<string | null>(null);
  // Coming home from a script removes the control that had focus (the ribbon's Home button).
  useEffect(rescueFocusSoon, []);

  const entries = useMemo(() => snapshot?.entries ?? [], [snapshot]);
  const { favorites, others } = useMemo(
    () => visibleHomeEntries(entries, filter, deferredSearch, sort),
    [entries, filter, deferredSearch, sort],
  );
  const projects = useMemo(() => entries.filter((entry) => entry.kind === "project"), [entries]);
  const shownProject = projects.find((entry) => entry.id === projectId) ?? null;

  const runHomeAction = (command: Promise<unknown>, message?: string) =>
    command.then(
      () => {
        if (message) setToast(message);
        props.onRefresh();
        return true;
      },
      (reason: unknown) => {
        setToast(errorText(reason));
        props.onRefresh();
        return false;
      },
    );
  const reveal = (path: string) =>
    void library.reveal(path).catch((reason: unknown) => setToast(errorText(reason)));

  const locateEntry = async (entry: LibraryEntry) => {
    const project = entry.kind === "project";
    const chosen = await props.showOpenDialog({
      title: project ? `Locate the project folder for ${entry.title}` : `Locate ${entry.title}`,
      multiple: false,
      directory: project,
      ...(project ? {} : { filters: [{ name: "Brevane screenplay", extensions: ["brevane"] }] }),
    });
    if (chosen === null) return;
    const found = await runHomeAction(
      library.locate(entry.id, chosen),
      `Found ${entry.title} again.`,
    );
    if (found) props.onPathMoved(entry.path, chosen);
  };

  const openEntry = (entry: LibraryEntry) => {
    if (entry.missing) void locateEntry(entry);
    else if (entry.openPath) props.onOpenFile(entry.openPath);
    else if (entry.kind === "project") setProjectId(entry.id);
  };
  const toggleFavorite = (entry: LibraryEntry) =>
    void runHomeAction(library.setFavorite(entry.id, !entry.favorite));

  const openMenu = (
    event: MouseEvent | KeyboardEvent,
    label: string,
    entriesOfMenu: MenuEntry[],
    select: string,
  ) => {
    setSelected(select);
    setMenu({ ...menuPosition(event), label: `${label} actions`, entries: entriesOfMenu });
  };

  const libraryMenu = (entry: LibraryEntry) =>
    entryMenu(entry, projects.length > 0, {
      locate: () => void locateEntry(entry),
      open: () => openEntry(entry),
      showProject: () => setProjectId(entry.id),
      newScreenplay: () => props.onNewScreenplay(entry.path, entry.title),
      rename: () =>
        setDialog({ kind: "rename", target: entry.kind, path: entry.path, initial: entry.title }),
      duplicate: () =>
        void runHomeAction(
          entry.kind === "project"
            ? library.duplicateProject(entry.path)
            : library.duplicateScreenplay(entry.path),
          `Duplicated ${entry.title}.`,
        ),
      addToProject: () => setDialog({ kind: "add-to-project", entry }),
      reveal: () => reveal(entry.path),
      toggleFavorite: () => toggleFavorite(entry),
      remove: () =>
        void runHomeAction(
          library.removeFromLibrary(entry.id),
          `Removed ${entry.title} from the Home Screen. Its files are still on your computer; open it again to bring it back.`,
        ),
      deleteFromDisk: () =>
        setDialog({
          kind: "delete",
          target:
            entry.kind === "project"
              ? { kind: "project", entry }
              : { kind: "screenplay", screenplay: entry.screenplays[0]!, inProject: null },
        }),
    });

  const grid = (label: string, shown: LibraryEntry[]) => (
    <ul className="home-grid" aria-label={label}>
      {shown.map((entry) => (
        <HomeCard
          key={entry.id}
          kind={entry.kind}
          title={entry.title}
          preview={entry.screenplays[0] ?? null}
          meta={cardMeta(entry, sort)}
          favorite={entry.favorite}
          missing={entry.missing}
          selected={selected === entry.id}
          count={entry.kind === "project" ? entry.screenplays.length : null}
          onSelect={() => setSelected(entry.id)}
          onOpen={() => openEntry(entry)}
          {...(entry.kind === "project" && !entry.missing
            ? { onShowProject: () => setProjectId(entry.id) }
            : {})}
          onToggleFavorite={() => toggleFavorite(entry)}
          onMenu={(event) => openMenu(event, entry.title, libraryMenu(entry), entry.id)}
          onLocate={() => void locateEntry(entry)}
          onRemove={() =>
            void runHomeAction(
              library.removeFromLibrary(entry.id),
              `Removed ${entry.title} from the Home Screen.`,
            )
          }
        />
      ))}
    </ul>
  );

  const words = searchWords(deferredSearch);
  let body;
  if (entries.length === 0 && !props.loading && props.error === null) {
    body = (
      <EmptyLibrary desktop={props.desktop} projectsDir={snapshot?.storage.projectsDir ?? null} />
    );
  } else if (favorites.length + others.length === 0) {
    body = props.loading ? null : (
      <p className="home-library__nothing">
        {words.length > 0
          ? `Nothing matches “${deferredSearch.trim()}”.`
          : `No ${homeFilterLabels[filter].toLowerCase()} yet.`}
      </p>
    );
  } else {
    body = (
      <>
        {favorites.length > 0 && (
          <>
            <h3 className="home-library__section">
              <HomeIcon name="starFilled" size={14} /> Favorites
            </h3>
            {grid("Favorites", favorites)}
            {others.length > 0 && <h3 className="home-library__section">All</h3>}
          </>
        )}
        {others.length > 0 && grid("Projects and screenplays", others)}
      </>
    );
  }

  const finishDialog = () => {
    setDialog(null);
    props.onRefresh();
  };
  const shownToast = toast ?? props.notice;
  return (
    <main className="home">
      <div className="home__scroll">
        <div className="home__inner">
          {props.recoverable > 0 && props.onRecover && (
            <RecoverBanner
              count={props.recoverable}
              onRecover={props.onRecover}
              {...(props.onDismissRecover ? { onDismiss: props.onDismissRecover } : {})}
            />
          )}
          <HomeHero
            desktop={props.desktop}
            actions={{
              onNewProject: props.desktop ? () => setDialog({ kind: "new-project" }) : null,
              onNewScreenplay: () => props.onNewScreenplay(),
              onSamples: props.onSamples,
              onOpenExisting: props.onOpenExisting,
              ...(props.onJoinSession ? { onJoinSession: props.onJoinSession } : {}),
            }}
            entries={entries}
            openDocument={props.openDocument}
            onBackToDocument={props.onBackToDocument}
            onOpenFile={props.onOpenFile}
          />
          <section className="home-library" aria-labelledby="home-library-title">
            {shownProject ? (
              <ProjectView
                project={shownProject}
                sort={sort}
                selected={selected}
                onSelect={setSelected}
                onBack={() => setProjectId(null)}
                onOpenFile={props.onOpenFile}
                onNewScreenplay={() => props.onNewScreenplay(shownProject.path, shownProject.title)}
                onReveal={reveal}
                onRename={() =>
                  setDialog({
                    kind: "rename",
                    target: "project",
                    path: shownProject.path,
                    initial: shownProject.title,
                  })
                }
                onRenameScreenplay={(screenplay) =>
                  setDialog({
                    kind: "rename",
                    target: "screenplay",
                    path: screenplay.path,
                    initial: screenplay.name,
                  })
                }
                onDuplicate={(screenplay) =>
                  void runHomeAction(
                    library.duplicateScreenplay(screenplay.path),
                    `Duplicated ${screenplay.name}.`,
                  )
                }
                onDelete={(screenplay) =>
                  setDialog({
                    kind: "delete",
                    target: { kind: "screenplay", screenplay, inProject: shownProject.title },
                  })
                }
                onMenu={openMenu}
              />
            ) : (
              <>
                <div className="home-library__header">
                  <h2 id="home-library-title" className="home-library__title">
                    Your Projects
                  </h2>
                  <div className="home-library__tools">
                    <div className="home-filter" role="group" aria-label="Show">
                      {(Object.keys(homeFilterLabels) as HomeFilter[]).map((choice) => (
                        <button
                          key={choice}
                          type="button"
                          className="home-filter__choice"
                          aria-pressed={filter === choice}
                          onClick={() => setFilter(choice)}
                        >
                          {homeFilterLabels[choice]}
                        </button>
                      ))}
                    </div>
                    <label className="home-search">
                      <HomeIcon name="search" size={16} />
                      <input
                        type="search"
                        className="home-search__input"
                        value={search}
                        placeholder="Search by title"
                        aria-label="Search projects and screenplays"
                        onChange={(event) => setSearch(event.target.value)}
                        onKeyDown={(event) => {
                          if (event.key !== "Escape" || search === "") return;
                          event.preventDefault();
                          event.stopPropagation();
                          setSearch("");
                        }}
                      />
                    </label>
                    <select
                      className="home-sort"
                      aria-label="Sort by"
                      value={sort}
                      onChange={(event) => {
                        const next = event.target.value as HomeSort;
                        setSort(next);
                        props.writePrefs({ sort: next });
                      }}
                    >
                      {(Object.keys(homeSortLabels) as HomeSort[]).map((choice) => (
                        <option key={choice} value={choice}>
                          {homeSortLabels[choice]}
                        </option>
                      ))}
                    </select>
                    <button
                      type="button"
                      className="home-library__prefs"
                      title="Preferences"
                      aria-label="Preferences"
                      onClick={props.onShowPreferences}
                    >
                      <RibbonIcon name="settings" size={18} />
                    </button>
                  </div>
                </div>
                {props.error !== null && (
                  <p className="home-library__error" role="alert">
                    Could not read your projects: {props.error}
                  </p>
                )}
                {body}
              </>
            )}
          </section>
        </div>
      </div>
      {shownToast !== null && (
        <HomeToast
          message={shownToast}
          onDismiss={() => (toast !== null ? setToast(null) : props.onDismissNotice())}
        />
      )}
      {menu && (
        <ContextMenu
          x={menu.x}
          y={menu.y}
          label={menu.label}
          entries={menu.entries}
          onClose={() => setMenu(null)}
        />
      )}
      {dialog?.kind === "new-project" && snapshot && (
        <NewProjectDialog
          projectsDir={snapshot.storage.projectsDir}
          checkName={library.checkProjectName}
          onCreate={(title) => props.onCreateProject(title).then(() => setDialog(null))}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === "rename" && (
        <RenameDialog
          kind={dialog.target}
          initial={dialog.initial}
          onRename={async (text) => {
            const moved =
              dialog.target === "project"
                ? await library.renameProject(dialog.path, text)
                : await library.renameScreenplay(dialog.path, text);
            props.onPathMoved(dialog.path, moved);
            finishDialog();
          }}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === "delete" && (
        <DeleteFromDiskDialog
          target={dialog.target}
          onDelete={async () => {
            const target = dialog.target;
            const path = target.kind === "project" ? target.entry.path : target.screenplay.path;
            await library.deleteFromDisk(path);
            setDialog(null);
            const title = target.kind === "project" ? target.entry.title : target.screenplay.name;
            setToast(`Moved ${title} to the Trash.`);
            props.onPathMoved(path, null);
            props.onRefresh();
          }}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === "add-to-project" && (
        <AddToProjectDialog
          screenplay={dialog.entry}
          projects={projects}
          onAdd={async (project, copy) => {
            const { entry } = dialog;
            const moved = await library.addToProject(entry.path, project.path, copy);
            setDialog(null);
            setToast(`${copy ? "Copied" : "Moved"} ${entry.title} into ${project.title}.`);
            if (!copy) props.onPathMoved(entry.path, moved);
            props.onRefresh();
          }}
          onClose={() => setDialog(null)}
        />
      )}
    </main>
  );
}
