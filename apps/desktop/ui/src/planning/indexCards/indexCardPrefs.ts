/**
 * The index cards' display preferences: what is stored under "brevane.index-card-prefs" and how a
 * stored value is read back. Anything unreadable or of the wrong type gives the default of that
 * preference, so a damaged entry never breaks the view.
 */

/** The fields a card can show. */
export type CardField =
  | "number"
  | "heading"
  | "location"
  | "synopsis"
  | "preview"
  | "characters"
  | "length"
  | "page"
  | "beats";

/** The fields in the order of the "Show on cards" list, with their labels. */
export const cardFieldLabels: readonly (readonly [CardField, string])[] = [
  ["number", "Scene number"],
  ["heading", "Scene heading"],
  ["location", "Location and time"],
  ["synopsis", "Synopsis"],
  ["preview", "Script text (when there is no synopsis)"],
  ["characters", "Characters"],
  ["length", "Length in eighths"],
  ["page", "Page"],
  ["beats", "Linked beats"],
];

type CardLayout = "grid" | "list";
type CardHeight = "compact" | "standard" | "tall";

/** The stored display preferences. */
export interface IndexCardPrefs {
  layout: CardLayout;
  /** 0 fits the columns to the window. */
  columns: number;
  zoom: number;
  height: CardHeight;
  fields: Record<CardField, boolean>;
  tint: boolean;
  inspectorOpen: boolean;
}

export const minCardZoom = 0.6;
export const maxCardZoom = 1.6;
export const maxCardColumns = 8;

export const defaultIndexCardPrefs: IndexCardPrefs = {
  layout: "grid",
  columns: 0,
  zoom: 1,
  height: "standard",
  fields: {
    number: true,
    heading: true,
    location: false,
    synopsis: true,
    preview: true,
    characters: true,
    length: true,
    page: false,
    beats: true,
  },
  tint: true,
  inspectorOpen: true,
};

/** A zoom brought to the nearest tenth and limited to 0.6 … 1.6; not finite gives 1. */
export function clampCardZoom(zoom: number): number {
  if (!Number.isFinite(zoom)) return defaultIndexCardPrefs.zoom;
  const tenth = Math.round(zoom * 10) / 10;
  return Math.min(maxCardZoom, Math.max(minCardZoom, tenth));
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The preferences a stored value holds, each over its default. */
export function readIndexCardPrefs(stored: unknown): IndexCardPrefs {
  const d = defaultIndexCardPrefs;
  if (!isRecord(stored)) return { ...d, fields: { ...d.fields } };
  const { columns, zoom, height, tint, inspectorOpen } = stored;
  const fields = { ...d.fields };
  if (isRecord(stored.fields)) {
    for (const [field] of cardFieldLabels) {
      const value = stored.fields[field];
      if (typeof value === "boolean") fields[field] = value;
    }
  }
  return {
    layout: stored.layout === "list" ? "list" : "grid",
    columns:
      typeof columns === "number" &&
      Number.isInteger(columns) &&
      columns >= 0 &&
      columns <= maxCardColumns
        ? columns
        : d.columns,
    zoom: typeof zoom === "number" && Number.isFinite(zoom) ? clampCardZoom(zoom) : d.zoom,
    height: height === "compact" || height === "tall" ? height : "standard",
    fields,
    tint: typeof tint === "boolean" ? tint : d.tint,
    inspectorOpen: typeof inspectorOpen === "boolean" ? inspectorOpen : d.inspectorOpen,
  };
}
