// Keeps the shown tab inside the ribbon's width: measures the panel and its groups and folds
// groups into drop-down buttons (ribbonFit.ts) when the tab does not fit. The panel and the strip
// of groups inside it are watched with a ResizeObserver, whose callback runs once layout is done:
// reading the sizes there costs no extra layout. A tab change is fitted before it is painted.

import { createContext, useCallback, useLayoutEffect, useRef, useState } from "react";
import type { RefObject } from "react";
import { flushSync } from "react-dom";
import { foldedGroups, sameGroups, type GroupWidth } from "./ribbonFit";
import type { RibbonTab } from "./ribbonModel";

const noGroups: ReadonlySet<string> = new Set();

/** The labels of the shown tab's folded groups, for `RibbonGroup`. */
export const RibbonFitContext = createContext<ReadonlySet<string>>(noGroups);

/** What `useRibbonFit` gives the ribbon. */
export interface RibbonFit {
  /** The strip the shown tab's groups sit in, side by side. */
  strip: RefObject<HTMLDivElement | null>;
  /** The labels of the shown tab's folded groups. */
  folded: ReadonlySet<string>;
}

/**
 * Fits the tab `tab` into `panel` while the panel is shown. The widths each group was measured
 * at, with its controls and as a button, are kept per tab, so that a group can be unfolded once
 * the window is wide enough for it again.
 */
export function useRibbonFit(
  tab: RibbonTab,
  panel: RefObject<HTMLDivElement | null>,
  shown: boolean,
): RibbonFit {
  const strip = useRef<HTMLDivElement | null>(null);
  const widths = useRef(new Map<string, GroupWidth>());
  const [foldedByTab, setFoldedByTab] = useState<ReadonlyMap<RibbonTab, ReadonlySet<string>>>(
    new Map(),
  );
  const folded = foldedByTab.get(tab) ?? noGroups;
  const now = useRef({ tab, folded });
  now.current = { tab, folded };

  /** The groups to fold as measured now, or null when they already are the folded ones. */
  const measure = useCallback((): ReadonlySet<string> | null => {
    const panelElement = panel.current;
    const stripElement = strip.current;
    // A panel not laid out (hidden, or in a page without layout) has nothing to fit.
    if (!panelElement || !stripElement || panelElement.clientWidth === 0) return null;
    const style = getComputedStyle(panelElement);
    const available =
      panelElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const groups: GroupWidth[] = [];
    for (const element of stripElement.querySelectorAll<HTMLElement>(
      ":scope > [data-ribbon-group]",
    )) {
      const label = element.dataset.ribbonGroup!;
      const key = `${now.current.tab}/${label}`;
      const known = widths.current.get(key) ?? { label, full: null, folded: null };
      const width = element.getBoundingClientRect().width;
      const next =
        element.dataset.folded === "true" ? { ...known, folded: width } : { ...known, full: width };
      widths.current.set(key, next);
      groups.push(next);
    }
    const next = foldedGroups(groups, available);
    return sameGroups(next, now.current.folded) ? null : next;
  }, [panel]);

  const apply = useCallback((next: ReadonlySet<string>) => {
    const shownTab = now.current.tab;
    setFoldedByTab((all) => new Map(all).set(shownTab, next));
  }, []);

  // A tab just shown is measured by the observer made for it below, whose first report comes
  // once the frame is laid out and before it is painted: measuring here would lay out the page
  // (the whole script, when the ribbon comes up with a script just opened) a second time. A
  // change of tab, and each change of what is folded, is measured again before the paint until
  // the folding settles (a folded group's button is measured once it is there).
  const measuredShown = useRef(false);
  useLayoutEffect(() => {
    if (!shown) {
      measuredShown.current = false;
      return;
    }
    if (!measuredShown.current) {
      measuredShown.current = true;
      return;
    }
    const next = measure();
    if (next) apply(next);
  }, [tab, shown, folded, measure, apply]);

  // Made in a layout effect: the observer then reports the sizes in the frame it was made in.
  useLayoutEffect(() => {
    const panelElement = panel.current;
    const stripElement = strip.current;
    if (!shown || !panelElement || !stripElement || typeof ResizeObserver !== "function") return;
    let frame = 0;
    const observer = new ResizeObserver((entries) => {
      const next = measure();
      if (!next) return;
      // A resized panel is fitted in this frame. A strip that changed by itself (a control
      // whose text changed) is fitted in the next one: changing it again now would leave the
      // observer a change at the same depth, which it only reports a frame later, as an error.
      if (entries.some((entry) => entry.target === panelElement)) {
        flushSync(() => apply(next));
        return;
      }
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => {
        const later = measure();
        if (later) flushSync(() => apply(later));
      });
    });
    observer.observe(panelElement);
    observer.observe(stripElement);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [shown, panel, measure, apply]);

  return { strip, folded };
}
