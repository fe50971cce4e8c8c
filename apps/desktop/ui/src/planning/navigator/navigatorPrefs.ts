/** The Navigator's display choices and the frame's outline switches, as stored. */

/** The Navigator's two tabs. */
export type NavigatorTab = "scenes" | "outline";

/** The stored preferences under "brevane.navigator-prefs". */
export interface NavigatorPrefs {
  /** Synopses in the Scenes tab. */
  synopsis: boolean;
  /** Characters in the Scenes tab. */
  characters: boolean;
  /** Outline flags in the script. */
  flags: boolean;
  /** The outline editor above the script. */
  bar: boolean;
  /** The outline editor under the Beat Board. */
  boardBar: boolean;
  tab: NavigatorTab;
}

/** The preferences of a first start. */
export const defaultNavigatorPrefs: Readonly<NavigatorPrefs> = {
  synopsis: true,
  characters: false,
  flags: true,
  bar: false,
  boardBar: true,
  tab: "scenes",
};

const switches = ["synopsis", "characters", "flags", "bar", "boardBar"] as const;

/** The preferences in a stored value: each switch only when boolean, tab "outline" only exactly. */
export function readNavigatorPrefs(stored: unknown): NavigatorPrefs {
  const prefs = { ...defaultNavigatorPrefs };
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return prefs;
  const record = stored as Record<string, unknown>;
  for (const key of switches) {
    const value = record[key];
    if (typeof value === "boolean") prefs[key] = value;
  }
  prefs.tab = record.tab === "outline" ? "outline" : "scenes";
  return prefs;
}
