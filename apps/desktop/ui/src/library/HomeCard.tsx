// One project or screenplay of the home screen's grid: its paper with a thumbnail, its kind,
// title and meta line, the favourite and more buttons, and the overlays of a missing or
// unreadable file. It draws what it is given; every action is a callback.

import { memo, type KeyboardEvent, type MouseEvent } from "react";
import { HomeIcon } from "./HomeIcon";
import type { ProjectScreenplayEntry } from "./libraryRecords";
import { PageThumbnail } from "./PageThumbnail";

/** Props of `HomeCard`. */
interface HomeCardProps {
  kind: "project" | "screenplay";
  title: string;
  preview: ProjectScreenplayEntry | null;
  meta: string;
  favorite: boolean;
  missing: boolean;
  selected: boolean;
  /** A project card's number of screenplays; null elsewhere. */
  count: number | null;
  onSelect: () => void;
  onOpen: () => void;
  onShowProject?: () => void;
  onToggleFavorite?: () => void;
  onMenu: (event: MouseEvent | KeyboardEvent) => void;
  onLocate: () => void;
  onRemove: () => void;
}

const countText = (count: number) =>
  count === 0 ? "No screenplays yet" : count === 1 ? "1 screenplay" : `${count} screenplays`;

/** One card of the grid, as a list item. */
export const HomeCard = memo(function HomeCard(props: HomeCardProps) {
  const { kind, title, preview, missing, favorite } = props;
  const kindLabel = kind === "project" ? "Project" : "Screenplay";
  const unreadable = !missing && preview?.error != null;
  const classes = [
    "home-card",
    `home-card--${kind}`,
    props.selected && "is-selected",
    missing && "is-missing",
    unreadable && "is-unreadable",
    favorite && "is-favorite",
  ].filter(Boolean);
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!(event.target instanceof Element) || !event.target.matches(".home-card__text")) return;
    if (event.key === "Enter") {
      event.preventDefault();
      props.onOpen();
    } else if (event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey)) {
      event.preventDefault();
      props.onMenu(event);
    }
  };
  const quiet = (action: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    action();
  };
  // The card takes the pointer; its text is the one control that keys reach and that names
  // the card, so that the corner buttons are not controls inside a control.
  return (
    <li className="home-card-wrap">
      <div
        className={classes.join(" ")}
        title={missing ? undefined : "Double-click to open"}
        onClick={props.onSelect}
        onDoubleClick={props.onOpen}
        onContextMenu={(event) => {
          event.preventDefault();
          props.onMenu(event);
        }}
        onKeyDown={onKeyDown}
      >
        <div className="home-card__paper">
          {kind === "project" && (
            <>
              <span className="home-card__sheet home-card__sheet--back" />
              <span className="home-card__sheet home-card__sheet--middle" />
            </>
          )}
          <div aria-hidden="true">
            <PageThumbnail summary={preview?.summary ?? null} width={168} />
          </div>
          {unreadable && <span className="home-card__unreadable">Can’t read this file</span>}
          {missing && (
            <div className="home-card__missing">
              <strong>Can’t find it</strong>
              <span>It may have been moved, renamed or deleted.</span>
              <div className="home-card__missing-actions">
                <button type="button" className="dialog-button" onClick={quiet(props.onLocate)}>
                  Locate…
                </button>
                <button type="button" className="dialog-button" onClick={quiet(props.onRemove)}>
                  Remove
                </button>
              </div>
            </div>
          )}
          {props.onToggleFavorite && !missing && (
            <button
              type="button"
              className="home-card__corner home-card__favorite"
              aria-pressed={favorite}
              aria-label={favorite ? `Remove ${title} from favorites` : `Add ${title} to favorites`}
              title={favorite ? "Remove from Favorites" : "Add to Favorites"}
              onClick={quiet(props.onToggleFavorite)}
              onDoubleClick={(event) => event.stopPropagation()}
            >
              <HomeIcon name={favorite ? "starFilled" : "star"} size={16} />
            </button>
          )}
          <button
            type="button"
            className="home-card__corner home-card__more"
            aria-label={`More actions for ${title}`}
            title="More actions"
            onClick={(event) => {
              event.stopPropagation();
              props.onMenu(event);
            }}
            onDoubleClick={(event) => event.stopPropagation()}
          >
            <HomeIcon name="more" size={16} />
          </button>
        </div>
        <div
          className="home-card__text"
          role="button"
          tabIndex={0}
          // Holds all of the text shown below it, so that the name begins as the card reads.
          aria-label={`${kindLabel}: ${title || "Untitled"}, ${props.meta}${missing ? " (not found)" : ""}`}
        >
          {/* The spaces between the lines keep their words apart for anything that reads the
              card's text (the grid draws no whitespace between its items). */}
          <span className="home-card__kind">
            <HomeIcon name={kind} size={14} />
            {kindLabel}
          </span>{" "}
          <span className="home-card__title">{title || "Untitled"}</span>{" "}
          <span className="home-card__meta">{props.meta}</span>
        </div>
      </div>
      {props.onShowProject && props.count !== null && (
        <button type="button" className="home-card__count" onClick={props.onShowProject}>
          {countText(props.count)} ›
        </button>
      )}
    </li>
  );
});
