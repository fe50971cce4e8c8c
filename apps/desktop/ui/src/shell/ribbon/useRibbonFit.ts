// Keeps the shown tab inside the ribbon's width: measures the panel and its groups and folds
// groups into drop-down buttons (ribbonFit.ts) when the tab does not fit. The panel and the strip
// of groups inside it are watched with a ResizeObserver, whose callback runs once layout is done:
// reading the sizes there costs no extra layout. A tab change is fitted before it is painted.
// What is folded is kept in a store each group subscribes to by its label, so that folding one
// group renders that group alone, never the ribbon or the other groups.

import { createContext, useCallback, useLayoutEffect, useRef, useState } from "react";
import type { RefObject } from "react";
import { flushSync } from "react-dom";
import { foldedGroups, sameGroups, type GroupWidth } from "./ribbonFit";
import type { RibbonTab } from "./ribbonModel";

const noGroups: ReadonlySet<string> = new Set();

/** The folded groups of each tab, with a listener per group label. */
export class RibbonFolds {
  private readonly byTab = new Map<RibbonTab, ReadonlySet<string>>();
  private readonly listeners = new Map<string, Set<() => void>>();
  /** Set by a change of the folded groups until it has been measured again. */
  private unsettled = false;
  /** The groups the last change folded or unfolded. */
  private changed: readonly { label: string; folded: boolean }[] = [];
  /** Measures again once a change has been laid out; given by `useRibbonFit`. */
  refit: () => void = () => {};
  /** Whether the shown tab's group `label` has been measured folded or not; from `useRibbonFit`. */
  measured: (label: string, folded: boolean) => boolean = () => false;
  /** Whether the shown tab's group `label` is laid out folded or not; from `useRibbonFit`. */
  laidOut: (label: string, folded: boolean) => boolean = () => true;

  folded(tab: RibbonTab): ReadonlySet<string> {
    return this.byTab.get(tab) ?? noGroups;
  }

  /** Subscribes `listener` to the folding of the group `label` of any tab. */
  subscribe(label: string, listener: () => void): () => void {
    let all = this.listeners.get(label);
    if (!all) this.listeners.set(label, (all = new Set()));
    all.add(listener);
    return () => all.delete(listener);
  }

  /** Folds `next` on `tab`, telling only the groups that fold or unfold. */
  set(tab: RibbonTab, next: ReadonlySet<string>) {
    const before = this.folded(tab);
    this.byTab.set(tab, next);
    this.changed = [...new Set([...before, ...next])]
      .filter((label) => before.has(label) !== next.has(label))
      .map((label) => ({ label, folded: next.has(label) }));
    this.unsettled = this.changed.length > 0;
    for (const { label } of this.changed)
      for (const listener of this.listeners.get(label) ?? []) listener();
  }

  /**
   * Called by a group whose folding was just laid out. Once every group that changed is laid out
   * as it now is (React may render them in more than one commit), the strip is measured again,
   * unless every one of them had been measured as it is now. Then the widths the fold was worked
   * out from stand, and the observer reports the strip once the browser has laid it out:
   * measuring here would force that layout while the observer's callback still runs.
   */
  settle() {
    if (!this.unsettled) return;
    if (!this.changed.every(({ label, folded }) => this.laidOut(label, folded))) return;
    this.unsettled = false;
    if (!this.changed.every(({ label, folded }) => this.measured(label, folded))) this.refit();
  }
}

/** The shown tab's folds, for `RibbonGroup`; outside a ribbon nothing folds. */
export const RibbonFitContext = createContext<{ folds: RibbonFolds; tab: RibbonTab }>({
  folds: new RibbonFolds(),
  tab: "home",
});

/** What `useRibbonFit` gives the ribbon. */
interface RibbonFit {
  /** The strip the shown tab's groups sit in, side by side. */
  strip: RefObject<HTMLDivElement | null>;
  /** The folded groups of every tab. */
  folds: RibbonFolds;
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
  const [folds] = useState(() => new RibbonFolds());
  const shownTab = useRef(tab);
  shownTab.current = tab;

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
      const key = `${shownTab.current}/${label}`;
      let known = widths.current.get(key);
      if (!known) widths.current.set(key, (known = { label, full: null, folded: null }));
      const width = element.getBoundingClientRect().width;
      if (element.dataset.folded === "true") known.folded = width;
      else known.full = width;
      groups.push(known);
    }
    const next = foldedGroups(groups, available);
    return sameGroups(next, folds.folded(shownTab.current)) ? null : next;
  }, [panel, folds]);

  // Each change of what is folded is measured again by the groups' layout effects (through
  // `settle`) before the paint, until the folding settles: a folded group's button is measured
  // once it is there. A change made from widths all measured before is left to the observer.
  useLayoutEffect(() => {
    folds.refit = () => {
      const next = measure();
      if (next) folds.set(shownTab.current, next);
    };
    folds.measured = (label, folded) => {
      const known = widths.current.get(`${shownTab.current}/${label}`);
      return (folded ? known?.folded : known?.full) != null;
    };
    folds.laidOut = (label, folded) => {
      for (const group of strip.current?.children ?? []) {
        const { ribbonGroup, folded: shown } = (group as HTMLElement).dataset;
        if (ribbonGroup === label) return (shown === "true") === folded;
      }
      return true;
    };
  }, [folds, measure]);

  // A tab just shown is measured by the observer made for it below, whose first report comes
  // once the frame is laid out and before it is painted: measuring here would lay out the page
  // (the whole script, when the ribbon comes up with a script just opened) a second time. A
  // change of tab is measured here, before the paint.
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
    folds.refit();
  }, [tab, shown, folds]);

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
        flushSync(() => folds.set(shownTab.current, next));
        return;
      }
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => {
        const later = measure();
        if (later) flushSync(() => folds.set(shownTab.current, later));
      });
    });
    observer.observe(panelElement);
    observer.observe(stripElement);
    return () => {
      observer.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [shown, panel, measure, folds]);

  return { strip, folds };
}
