/**
 * Taking down a control's tooltip the web view would otherwise leave drawn: over a dialog or a
 * menu that opened under a still pointer, or after the control itself went away (a screen that
 * replaced another), until the pointer moves. The kit cannot reach the host window, so the shell
 * hands its action in at start-up.
 */
let takeDown: () => void = () => {};

/** Sets the action that takes a shown tooltip down (the last call wins). */
export function whenTooltipMustGo(action: () => void): void {
  takeDown = action;
}

/** Takes down a shown tooltip: a dialog or a menu has just opened over it. */
export function takeDownTooltip(): void {
  takeDown();
}

/**
 * Takes the tooltip down when the control under the pointer that has one (`title`) leaves the
 * page. Only that control's own line of ancestors is watched, never the whole page, so typing
 * elsewhere costs nothing. Answers the function that stops watching.
 */
export function watchTooltipControls(doc: Document = document): () => void {
  let hovered: Element | null = null;
  const observer = new MutationObserver(() => {
    if (!hovered || hovered.isConnected) return;
    hovered = null;
    observer.disconnect();
    takeDown();
  });
  const onOver = (event: MouseEvent) => {
    const target = event.target instanceof Element ? event.target : null;
    const titled = target?.closest("[title]") ?? null;
    if (titled === hovered) return;
    hovered = titled;
    observer.disconnect();
    for (let node = titled?.parentNode; node; node = node.parentNode) {
      observer.observe(node, { childList: true });
    }
  };
  doc.addEventListener("mouseover", onOver, true);
  return () => {
    doc.removeEventListener("mouseover", onOver, true);
    observer.disconnect();
  };
}
