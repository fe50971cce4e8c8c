/**
 * Work that can wait until the writer sees the script: `idleAfterPaint` runs a task once the next
 * frame has been painted and the page has nothing more urgent to do, so that a long script's
 * first page is drawn before it; `afterNextPaint` runs one as soon as that frame is on screen,
 * so that a keystroke's frame never waits for the views that follow it.
 */

/**
 * Runs `task` after the next frame's paint, in the first idle period (or, where the engine has no
 * idle callbacks, in the next task). A task posted from the frame's animation callback runs once
 * that frame is on screen; a hidden page draws no frames, so there it is posted at once. Returns a
 * function that cancels it.
 */
export function idleAfterPaint(task: () => void): () => void {
  let settled = false;
  const run = () => {
    if (settled) return;
    stop();
    task();
  };
  const stop = () => {
    settled = true;
    cancelAnimationFrame(frame);
    document.removeEventListener("visibilitychange", whenHidden);
  };
  const post = () =>
    postTask(() => {
      if (settled) return;
      if (typeof requestIdleCallback === "function") requestIdleCallback(run, { timeout: 1000 });
      else setTimeout(run, 0);
    });
  const whenHidden = () => {
    if (document.hidden) post();
  };
  const frame = requestAnimationFrame(post);
  document.addEventListener("visibilitychange", whenHidden);
  whenHidden();
  return stop;
}

/**
 * Runs `task` once the next frame has been painted (in a task posted from its animation frame),
 * or after `hiddenMs` where no frame comes: a hidden window draws none. Returns a function that
 * cancels it.
 */
export function afterNextPaint(task: () => void, hiddenMs = 250): () => void {
  let settled = false;
  const cancel = () => {
    settled = true;
    cancelAnimationFrame(frame);
    clearTimeout(timer);
  };
  const run = () => {
    if (settled) return;
    cancel();
    task();
  };
  const frame = requestAnimationFrame(() => postTask(run));
  const timer = setTimeout(run, hiddenMs);
  return cancel;
}

/**
 * Runs `task` in a task of its own, posted now (from an animation frame callback it runs once
 * that frame has been painted). The channel it travels through is closed once used: WebKit keeps
 * every open channel alive and asks about each one on every garbage collection, so a channel left
 * open per keystroke slows the whole page down the longer the writer types.
 */
export function postTask(task: () => void): void {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    task();
  };
  channel.port2.postMessage(null);
}
