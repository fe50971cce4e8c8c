import { useCallback, useEffect, useState } from "react";
import {
  applyTheme,
  darkSchemeQuery,
  loadTheme,
  resolveTheme,
  saveTheme,
  systemPrefersDark,
  type ResolvedTheme,
  type ThemeChoice,
} from "../app/theme";

/** The theme state of the application. */
export interface ThemeState {
  /** The writer's choice. */
  preference: ThemeChoice;
  /** The theme drawn now. */
  resolved: ResolvedTheme;
  /** Stores a new choice and applies it; the same function for the life of the hook. */
  setPreference: (choice: ThemeChoice) => void;
}

/**
 * Holds the theme choice, follows the system's colour preference live while the choice is
 * "system", and keeps the page's theme markers in step with the resolved theme.
 */
export function useTheme(): ThemeState {
  const [preference, setChoice] = useState<ThemeChoice>(loadTheme);
  const [systemDark, setSystemDark] = useState<boolean>(systemPrefersDark);
  const resolved = resolveTheme(preference, systemDark);

  useEffect(() => {
    if (typeof window.matchMedia !== "function") return;
    const query = window.matchMedia(darkSchemeQuery);
    const follow = (event: MediaQueryListEvent) => setSystemDark(event.matches);
    query.addEventListener("change", follow);
    return () => query.removeEventListener("change", follow);
  }, []);

  useEffect(() => applyTheme(resolved), [resolved]);

  const setPreference = useCallback((choice: ThemeChoice) => {
    saveTheme(choice);
    setChoice(choice);
  }, []);

  return { preference, resolved, setPreference };
}
