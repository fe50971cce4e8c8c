// One index card: the scene's number, heading, synopsis and facts, with a slot for other writers'
// tags. It takes one actions object for the life of the view, so it renders only when its own
// props change.

import {
  memo,
  type CSSProperties,
  type MouseEvent as ReactMouseEvent,
  type PointerEvent as ReactPointerEvent,
  type ReactNode,
} from "react";
import type { CardField } from "./indexCardPrefs";
import { cardColorCss } from "./indexCards";
import { eighthsText, headingLocationPart, sceneNumberLabel } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";

/** What a card asks of the view; one object for the life of the view, so cards can skip renders. */
export interface IndexCardActions {
  pointerDown(card: SceneStats, slot: number, event: ReactPointerEvent<HTMLElement>): void;
  click(card: SceneStats, slot: number, event: ReactMouseEvent<HTMLElement>): void;
  open(card: SceneStats): void;
  menu(card: SceneStats, x: number, y: number): void;
  showBeats(card: SceneStats): void;
}

/** Other writers who selected a card: the ring's checked "#rrggbb" colour and their tags. */
export interface CardOthers {
  ring: string;
  marks: ReactNode;
}

/** Props of `IndexCard`. */
interface IndexCardProps {
  card: SceneStats;
  /** The card's place among the shown cards. */
  slot: number;
  fields: Readonly<Record<CardField, boolean>>;
  tint: boolean;
  beats: number;
  selected: boolean;
  /** Takes the Tab focus. */
  tabStop: boolean;
  /** While a drag runs: this is the dragged card. */
  dragged: boolean;
  /** The slide of the card while another is dragged, in pixels. */
  shift: { x: number; y: number } | null;
  actions: IndexCardActions;
  /** Other writers who selected this card in a live session. */
  others?: CardOthers | undefined;
}

/** The first four characters joined, with " +" and the number of the others. */
function charactersText(characters: readonly string[]): string {
  const shown = characters.slice(0, 4).join(", ");
  return characters.length > 4 ? `${shown} +${characters.length - 4}` : shown;
}

/** One scene as a card. Every text from the document is rendered as text, never as markup. */
export const IndexCard = memo(function IndexCard(props: IndexCardProps) {
  const { card, fields, beats, actions, slot } = props;
  const label = sceneNumberLabel(card);
  const heading = card.heading.trim() || "Untitled scene";
  const color = cardColorCss(card.color);
  const classes = [
    "index-card",
    props.selected && "is-selected",
    card.omitted && "is-omitted",
    color && "has-color",
    color && props.tint && "is-tinted",
    props.dragged && "is-drag-source",
    props.others && "has-others",
  ].filter(Boolean);
  const style: Record<string, string> = {};
  if (color) style["--card-color"] = color;
  if (props.others) style["--remote-ring"] = props.others.ring;
  if (props.shift) style.transform = `translate(${props.shift.x}px, ${props.shift.y}px)`;
  const place = [card.parts.intro, card.parts.location && headingLocationPart(card.parts.location)]
    .filter(Boolean)
    .join(" ");
  const body =
    fields.synopsis && card.synopsis.trim() !== "" ? (
      <p className="index-card__synopsis">{card.synopsis}</p>
    ) : fields.preview && card.preview !== "" ? (
      <p className="index-card__preview">{card.preview}</p>
    ) : fields.synopsis ? (
      <p className="index-card__synopsis is-empty">No synopsis yet</p>
    ) : null;

  return (
    <div
      role="option"
      aria-selected={props.selected}
      tabIndex={props.tabStop ? 0 : -1}
      data-card-id={card.id}
      className={classes.join(" ")}
      style={style as CSSProperties}
      onPointerDown={(event) => actions.pointerDown(card, slot, event)}
      onClick={(event) => actions.click(card, slot, event)}
      onDoubleClick={() => actions.open(card)}
      onContextMenu={(event) => {
        event.preventDefault();
        actions.menu(card, event.clientX, event.clientY);
      }}
    >
      {/* The card is named by its text, led by the scene it shows (the number below is drawn
          for the eye only), so the name begins with what the card says. */}
      <span className="visually-hidden">{`Scene ${label}: `}</span>
      <div className="index-card__head">
        {fields.number &&
          (card.number !== undefined ? (
            <span className="index-card__number" title="Scene number" aria-hidden="true">
              {label}
            </span>
          ) : (
            <span
              className="index-card__number is-position"
              title="Position in the script (not numbered)"
              aria-hidden="true"
            >
              {label}
            </span>
          ))}
        {fields.heading && <span className="index-card__heading">{heading}</span>}
        {card.omitted && (
          <span
            className="index-card__omitted"
            title="Omitted: not in the script. Production → Omit Scene restores it"
          >
            Omitted
          </span>
        )}
        {fields.beats && beats > 0 && (
          // Not a button: nothing interactive sits inside the card. By keys the card's menu and
          // the inspector show the beats.
          <span
            className="index-card__beats"
            title="Linked Beat Board beats. Click to see them on the Beat Board."
            onPointerDown={(event) => event.stopPropagation()}
            onClick={(event) => {
              event.stopPropagation();
              actions.showBeats(card);
            }}
          >
            {beats}
          </span>
        )}
      </div>
      {fields.location && place !== "" && (
        <div className="index-card__place">
          {place}
          {card.parts.time && ` · ${card.parts.time.toLocaleUpperCase()}`}
        </div>
      )}
      {body && <div className="index-card__body">{body}</div>}
      {(fields.characters || fields.page || fields.length) && (
        <div className="index-card__foot">
          {fields.characters && card.characters.length > 0 && (
            <span className="index-card__characters">{charactersText(card.characters)}</span>
          )}
          {fields.page && (
            <span className="index-card__page" title={`Starts on page ${card.page}`}>
              p. {card.page}
            </span>
          )}
          {fields.length && (
            <span className="index-card__length" title="Length in eighths of a page">
              {eighthsText(card.eighths)} pg
            </span>
          )}
        </div>
      )}
      {props.others?.marks}
    </div>
  );
});
