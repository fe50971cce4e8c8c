// The library's command replies, key for key as the native side writes them: camelCase keys,
// times in milliseconds since 1970 (null when unknown), paths as the native side's text.

import type { ScreenplayElement } from "../model/document";
import type { PageSize, TitlePage } from "../model/settings";

/** The project that holds a screenplay, or null when none does. */
export interface ProjectRef {
  project: { id: string; title: string; folder: string } | null;
}

/** The folders the library uses and their defaults. */
export interface StorageLocations {
  projectsDir: string;
  exportsDir: string;
  defaultProjectsDir: string;
  defaultExportsDir: string;
}

export type StorageKind = "projects" | "exports";

export interface NewProject {
  folder: string;
  screenplay: string;
}

/** A title made usable as a project folder name, and whether that folder is taken. */
export interface ProjectNameCheck {
  folderName: string;
  folder: string;
  exists: boolean;
  /** The first free name when `exists`, else null. */
  suggestion: string | null;
}

/** Where an export of a name and extension goes in the exports folder. */
export interface ExportTarget {
  path: string;
  exists: boolean;
  /** The first free path for the same name and extension: `path` itself when it is free. */
  alternative: string;
}

/** What the preview cache keeps of one screenplay for the home screen. */
export interface ScreenplaySummary {
  title: string;
  titlePage: TitlePage;
  pageSize: PageSize;
  firstPage: ScreenplayElement[];
  pageCount: number;
  sceneCount: number;
  wordCount: number;
  empty: boolean;
}

export interface ProjectScreenplayEntry {
  path: string;
  name: string;
  modifiedAt: number | null;
  openedAt: number | null;
  summary: ScreenplaySummary | null;
  /** Why the screenplay has no summary. */
  error: string | null;
}

/** One item of the home screen's library. */
export interface LibraryEntry {
  id: string;
  kind: "screenplay" | "project";
  path: string;
  title: string;
  favorite: boolean;
  missing: boolean;
  addedAt: number;
  openedAt: number | null;
  modifiedAt: number | null;
  /** A screenplay item: its own file alone; a project: its screenplays, newest first. */
  screenplays: ProjectScreenplayEntry[];
  /** The screenplay that opening the item opens. */
  openPath: string | null;
}

export interface LibrarySnapshot {
  storage: StorageLocations;
  entries: LibraryEntry[];
}
