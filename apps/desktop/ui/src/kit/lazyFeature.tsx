// Views the Home screen does not show (the Beat Board, the Index Cards, the User Guide, the
// revision dialogs) are chunks of their own, loaded when first drawn, so that the page's first
// script holds only what its first frame needs. `preloadFeatures` fetches them all once that frame
// is painted and the page is idle: a view's first use then finds it loaded and draws at once, in
// the same render. Only a module that nothing imports statically leaves the first script: a view
// whose feature's index.ts the frame imports is made lazy inside the feature, not by the frame.

import { createElement, useEffect, useSyncExternalStore, type ComponentType } from "react";

const preloads: (() => Promise<unknown>)[] = [];

/** A listener set in the shape `useSyncExternalStore` subscribes to. */
function listenerSet() {
  const listeners = new Set<() => void>();
  return {
    subscribe(listener: () => void) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    notify() {
      for (const listener of listeners) listener();
    },
  };
}

/**
 * A component drawn by the one `load` answers, fetched when it is first drawn (or by
 * `preloadFeatures`). Until it is loaded it draws nothing in its place, the rest of the frame
 * staying as it is; once loaded it draws at once. No Suspense boundary is involved: the loaded
 * component comes through an external store, so the feature is drawn by an ordinary update. A
 * failed load is tried again when the feature is next drawn anew.
 */
export function lazyFeature<P extends object>(
  load: () => Promise<ComponentType<P>>,
): ComponentType<P> {
  let loaded: ComponentType<P> | null = null;
  let loading: Promise<ComponentType<P>> | null = null;
  const changes = listenerSet();
  const preload = () =>
    (loading ??= load().then(
      (component) => {
        loaded = component;
        changes.notify();
        return component;
      },
      (error: unknown) => {
        loading = null;
        throw error;
      },
    ));
  preloads.push(preload);
  return function Feature(props: P) {
    const component = useSyncExternalStore(changes.subscribe, () => loaded);
    useEffect(() => {
      if (!loaded) preload().catch(() => {});
    }, []);
    // The component is the one module's export, the same on every render once it is there.
    return component ? createElement(component, props) : null;
  };
}

/** Fetches every lazy feature; one that fails is fetched again when next drawn. */
export function preloadFeatures(): void {
  for (const preload of preloads) preload().catch(() => {});
}
