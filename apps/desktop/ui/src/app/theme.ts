import { readStoredText, storageKeys, writeStoredText } from "./storage";

// Light and dark theme. The writer chooses "light", "dark" or "system"; "system" follows the
// operating system's colour preference. Applying a theme only sets markers on the root element
// (the style sheet carries both palettes and keys the dark one on data-theme="dark") and the
// window colour in the "theme-color" meta element.

/** The writer's choice. */
export type ThemeChoice = "system" | "light" | "dark";

/** The theme actually drawn. */
export type ResolvedTheme = "light" | "dark";

/** The choices in the order the ribbon offers them. */
export const themeChoices: readonly ThemeChoice[] = ["light", "dark", "system"];

/** The local-storage key of the choice. */
export const themeKey = storageKeys.theme;

/** The window colour of each theme; equals the title bar's background. */
export const themeColors: Readonly<Record<ResolvedTheme, string>> = {
  light: "#f4f1ea",
  dark: "#0b141a",
};

/** The media query of a system that prefers dark colours. */
export const darkSchemeQuery = "(prefers-color-scheme: dark)";

/** True for "system", "light" and "dark" exactly. */
export function isThemeChoice(value: unknown): value is ThemeChoice {
  return value === "system" || value === "light" || value === "dark";
}

/** The stored choice; "system" when nothing valid is stored or storage cannot be read. */
export function loadTheme(): ThemeChoice {
  const stored = readStoredText(themeKey);
  return isThemeChoice(stored) ? stored : "system";
}

/** Stores the choice; a failed write is ignored (the choice then lasts for this run only). */
export function saveTheme(choice: ThemeChoice): void {
  writeStoredText(themeKey, choice);
}

/** Whether the system prefers dark colours now; false where media queries are unavailable. */
export function systemPrefersDark(): boolean {
  if (typeof window === "undefined" || typeof window.matchMedia !== "function") return false;
  try {
    return window.matchMedia(darkSchemeQuery).matches;
  } catch {
    return false;
  }
}

/** The theme drawn for `choice` when the system does (`systemDark`) or does not prefer dark. */
export function resolveTheme(choice: ThemeChoice, systemDark: boolean): ResolvedTheme {
  if (choice === "system") return systemDark ? "dark" : "light";
  return choice;
}

/**
 * Marks the page with `theme`: the root element's data-theme attribute and colour scheme, and the
 * content of the "theme-color" meta element when the page has one.
 */
export function applyTheme(theme: ResolvedTheme, doc: Document = document): void {
  const root = doc.documentElement;
  root.dataset.theme = theme;
  root.style.colorScheme = theme;
  doc.querySelector('meta[name="theme-color"]')?.setAttribute("content", themeColors[theme]);
}

/** Applies the stored choice as the system resolves it now: the start-up step before rendering. */
export function applyStoredTheme(doc: Document = document): void {
  applyTheme(resolveTheme(loadTheme(), systemPrefersDark()), doc);
}
