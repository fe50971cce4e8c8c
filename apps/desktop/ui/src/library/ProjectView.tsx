// One project's screenplays in place of the library: a breadcrumb back, the project's tools,
// its folder and a grid of its screenplays.

import type { KeyboardEvent, MouseEvent } from "react";
import type { MenuEntry } from "../kit/ContextMenu";
import { projectScreenplayMeta } from "./cardMeta";
import { HomeCard } from "./HomeCard";
import { HomeIcon } from "./HomeIcon";
import { projectScreenplayMenu } from "./homeMenus";
import { sortProjectScreenplays, type HomeSort } from "./homeOrder";
import { friendlyFolderPath } from "./libraryPaths";
import type { LibraryEntry, ProjectScreenplayEntry } from "./libraryRecords";

/** Props of `ProjectView`. */
interface ProjectViewProps {
  project: LibraryEntry;
  sort: HomeSort;
  /** The selected screenplay's path. */
  selected: string | null;
  onSelect: (path: string) => void;
  onBack: () => void;
  onOpenFile: (path: string) => void;
  onNewScreenplay: () => void;
  onReveal: (path: string) => void;
  onRename: () => void;
  onRenameScreenplay: (screenplay: ProjectScreenplayEntry) => void;
  onDuplicate: (screenplay: ProjectScreenplayEntry) => void;
  onDelete: (screenplay: ProjectScreenplayEntry) => void;
  onMenu: (
    event: MouseEvent | KeyboardEvent,
    label: string,
    entries: MenuEntry[],
    select: string,
  ) => void;
}

/** A project's screenplays. */
export function ProjectView(props: ProjectViewProps) {
  const { project } = props;
  const screenplays = sortProjectScreenplays(project.screenplays, props.sort);
  const newScreenplay = (primary: boolean) => (
    <button
      type="button"
      className={primary ? "dialog-button dialog-button--primary" : "home-project__tool"}
      onClick={props.onNewScreenplay}
    >
      {!primary && <HomeIcon name="plus" size={16} />}
      New Screenplay
    </button>
  );
  return (
    <div className="home-project">
      <nav className="home-project__crumbs" aria-label="Location">
        <button type="button" className="home-project__back" onClick={props.onBack}>
          Your Projects
        </button>
        <span aria-hidden="true">›</span>
        <h2 id="home-library-title" className="home-library__title">
          {project.title}
        </h2>
      </nav>
      <div className="home-project__tools">
        {newScreenplay(false)}
        <button
          type="button"
          className="home-project__tool"
          onClick={() => props.onReveal(project.path)}
        >
          <HomeIcon name="folder" size={16} />
          Open Folder
        </button>
        <button type="button" className="home-project__tool" onClick={props.onRename}>
          <HomeIcon name="edit" size={16} />
          Rename
        </button>
      </div>
      <p className="home-project__folder">{friendlyFolderPath(project.path)}</p>
      {screenplays.length === 0 ? (
        <div className="home-project__empty">
          <p>This project has no screenplays yet.</p>
          {newScreenplay(true)}
        </div>
      ) : (
        <ul className="home-grid" aria-label={`Screenplays in ${project.title}`}>
          {screenplays.map((screenplay) => (
            <HomeCard
              key={screenplay.path}
              kind="screenplay"
              title={screenplay.name}
              preview={screenplay}
              meta={projectScreenplayMeta(screenplay, props.sort)}
              favorite={false}
              missing={false}
              selected={props.selected === screenplay.path}
              count={null}
              onSelect={() => props.onSelect(screenplay.path)}
              onOpen={() => props.onOpenFile(screenplay.path)}
              onMenu={(event) =>
                props.onMenu(
                  event,
                  screenplay.name,
                  projectScreenplayMenu({
                    open: () => props.onOpenFile(screenplay.path),
                    rename: () => props.onRenameScreenplay(screenplay),
                    duplicate: () => props.onDuplicate(screenplay),
                    reveal: () => props.onReveal(screenplay.path),
                    deleteFromDisk: () => props.onDelete(screenplay),
                  }),
                  screenplay.path,
                )
              }
              onLocate={() => {}}
              onRemove={() => {}}
            />
          ))}
        </ul>
      )}
    </div>
  );
}
