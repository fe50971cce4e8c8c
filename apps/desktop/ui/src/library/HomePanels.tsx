// The home screen's fixed parts: the recover banner, the start section with its greeting and
// actions, the Continue Writing panel, the empty library and the toast.

import { RibbonIcon } from "../icons/icons";
import { isSamePath } from "../model/paths";
import { continueMeta, screenplayDisplayName } from "./cardMeta";
import { HomeIcon, type HomeIconName } from "./HomeIcon";
import { greeting, lastOpenedScreenplay } from "./homeOrder";
import { friendlyFolderPath } from "./libraryPaths";
import type { LibraryEntry, ScreenplaySummary } from "./libraryRecords";
import { PageThumbnail } from "./PageThumbnail";

/** The document open in the editor, as the home screen shows it. */
export interface OpenDocumentInfo {
  name: string;
  path: string | null;
  dirty: boolean;
  summary: ScreenplaySummary;
}

/** The banner offering unsaved work left by an earlier run. */
export function RecoverBanner(props: {
  count: number;
  onRecover: () => void;
  onDismiss?: () => void;
}) {
  const what = props.count === 1 ? "One screenplay has" : `${props.count} screenplays have`;
  return (
    <div className="home-recover" role="status">
      <span className="home-recover__text">
        Brevane did not close normally last time. {what} unsaved work you can get back.
      </span>
      <button
        type="button"
        className="dialog-button dialog-button--primary"
        onClick={props.onRecover}
      >
        Recover…
      </button>
      {props.onDismiss && (
        <button
          type="button"
          className="home-recover__close"
          aria-label="Not now"
          title="Not now (File → Recover has it later)"
          onClick={props.onDismiss}
        >
          <RibbonIcon name="close" size={16} />
        </button>
      )}
    </div>
  );
}

function HomeAction(props: {
  label: string;
  detail: string;
  icon: HomeIconName;
  primary?: boolean;
  /** Takes focus when the home screen opens with focus lost (after Home, say). */
  focusFallback?: boolean;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      className={props.primary ? "home-action home-action--primary" : "home-action"}
      data-focus-fallback={props.focusFallback ? "" : undefined}
      onClick={props.onClick}
    >
      <span className="home-action__icon">
        <HomeIcon name={props.icon} size={20} />
      </span>
      <span className="home-action__text">
        <span className="home-action__label">{props.label}</span>
        <span className="home-action__detail">{props.detail}</span>
      </span>
    </button>
  );
}

/** The start section's actions. */
interface StartActions {
  onNewProject: (() => void) | null;
  onNewScreenplay: () => void;
  onSamples: () => void;
  onOpenExisting: () => void;
  onJoinSession?: () => void;
}

/** The greeting and the ways to start, beside the Continue Writing panel. */
export function HomeHero(props: {
  desktop: boolean;
  actions: StartActions;
  entries: readonly LibraryEntry[];
  openDocument: OpenDocumentInfo | null;
  onBackToDocument: () => void;
  onOpenFile: (path: string) => void;
}) {
  const { actions } = props;
  return (
    <section className="home-hero" aria-label="Start">
      <div className="home-hero__start">
        <h1 className="home-hero__title">{greeting()}</h1>
        <p className="home-hero__lead">Pick up where you left off, or start something new.</p>
        <div className="home-actions">
          {actions.onNewProject && (
            <HomeAction
              label="New Project"
              detail="A folder for all its drafts"
              icon="project"
              primary
              onClick={actions.onNewProject}
            />
          )}
          <HomeAction
            label="New Screenplay"
            detail="A single script, no project"
            icon="screenplay"
            focusFallback
            onClick={actions.onNewScreenplay}
          />
          <HomeAction
            label="Sample Scripts"
            detail="Film, TV and stage, filled out"
            icon="templates"
            onClick={actions.onSamples}
          />
          <HomeAction
            label="Open Existing"
            detail="A screenplay or project"
            icon="open"
            onClick={actions.onOpenExisting}
          />
          {actions.onJoinSession && (
            <HomeAction
              label="Join a Session"
              detail="Write live with someone's code"
              icon="collaborate"
              onClick={actions.onJoinSession}
            />
          )}
        </div>
        {!props.desktop && (
          <p className="home-hero__note">
            Projects, recent files and previews work in the Brevane desktop app.
          </p>
        )}
      </div>
      <ContinuePanel {...props} />
    </section>
  );
}

/** The open document, or the screenplay opened last, one click away. */
function ContinuePanel(props: {
  entries: readonly LibraryEntry[];
  openDocument: OpenDocumentInfo | null;
  onBackToDocument: () => void;
  onOpenFile: (path: string) => void;
}) {
  const target = lastOpenedScreenplay(props.entries);
  const open = props.openDocument;
  const arrow = <span aria-hidden="true">→</span>;
  if (
    open &&
    (!target || open.path === null || open.dirty || isSamePath(target.screenplay.path, open.path))
  ) {
    return (
      <div className="home-continue">
        <PageThumbnail summary={open.summary} width={132} />
        <div className="home-continue__text">
          <span className="home-continue__eyebrow">Open now</span>
          <span className="home-continue__title">{open.name}</span>
          <span className="home-continue__meta">
            {open.dirty ? "Unsaved changes" : "Still open"}
          </span>
          <button type="button" className="home-continue__go" onClick={props.onBackToDocument}>
            Continue Writing {arrow}
          </button>
        </div>
      </div>
    );
  }
  if (!target) {
    return (
      <div className="home-continue">
        <PageThumbnail summary={null} width={132} />
        <div className="home-continue__text">
          <span className="home-continue__eyebrow">Continue Writing</span>
          <span className="home-continue__title">Nothing yet</span>
          <span className="home-continue__meta">
            The screenplay you work on last is waiting here next time.
          </span>
        </div>
      </div>
    );
  }
  return (
    <button
      type="button"
      className="home-continue home-continue--button"
      onClick={() => props.onOpenFile(target.screenplay.path)}
    >
      <PageThumbnail summary={target.screenplay.summary} width={132} />
      <span className="home-continue__text">
        <span className="home-continue__eyebrow">Continue Writing</span>
        <span className="home-continue__title">{screenplayDisplayName(target.screenplay)}</span>
        <span className="home-continue__meta">{continueMeta(target.entry, target.screenplay)}</span>
        <span className="home-continue__go">Continue Writing {arrow}</span>
      </span>
    </button>
  );
}

/** The library before anything is in it. */
export function EmptyLibrary({
  desktop,
  projectsDir,
}: {
  desktop: boolean;
  projectsDir: string | null;
}) {
  return (
    <div className="home-empty">
      <div className="home-empty__sheets" aria-hidden="true">
        <span />
        <span />
        <span />
      </div>
      <h3 className="home-empty__title">Your projects will live here</h3>
      <p className="home-empty__text">
        {desktop
          ? "Start a project, and each draft you save in it appears together on one card." +
            (projectsDir ? ` New projects go in ${friendlyFolderPath(projectsDir)}.` : "")
          : "Open Brevane as a desktop app to keep projects on your computer."}
      </p>
    </div>
  );
}

/** The toast at the bottom of the home screen. */
export function HomeToast({ message, onDismiss }: { message: string; onDismiss: () => void }) {
  return (
    <div className="home-toast" role="status">
      <span>{message}</span>
      <button type="button" className="home-toast__close" aria-label="Dismiss" onClick={onDismiss}>
        <RibbonIcon name="close" size={14} />
      </button>
    </div>
  );
}
