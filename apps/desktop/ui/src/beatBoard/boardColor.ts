/**
 * Colours from the board reach a style only as a palette variable or as a checked "#rrggbb"
 * value, set as a custom property through `style.setProperty`.
 */

import { useLayoutEffect, type RefObject } from "react";
import { isBeatColor } from "../kit/beatColors";
import { isHexColor } from "../model/colors";

/** "var(--beat-{name})" for a palette name, the value for "#rrggbb", else nothing. */
export function safeBoardColor(color: unknown): string | undefined {
  if (isBeatColor(color)) return `var(--beat-${color})`;
  if (typeof color === "string" && isHexColor(color)) return color;
  return undefined;
}

/** Keeps the element's custom property `name` at the safe form of `color`, or removes it. */
export function useColorProperty(
  ref: RefObject<HTMLElement | SVGElement | null>,
  name: string,
  color: unknown,
): void {
  const value = safeBoardColor(color);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    if (value) element.style.setProperty(name, value);
    else element.style.removeProperty(name);
  }, [ref, name, value]);
}
