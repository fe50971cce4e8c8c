/**
 * Undo histories kept outside the script editor. `UndoStack` holds whole states saved before
 * each change, merging a burst of changes with one key into one step. `AppUndoHistory` puts the
 * stack's records in one order with markers for steps of the editor's own history, so that one
 * Undo button takes back whichever came last. `SideHistory` keeps states beside a history that
 * only tells how deep it is, ordering its states against that history's steps by depth.
 */

/** The merge window: a record with the last record's key this soon after it extends that step. */
const undoMergeMs = 1500;

/** The most states a history keeps unless its owner asks for another limit. */
const defaultUndoLimit = 200;

/** Which way an Undo or Redo goes. */
export type UndoDirection = "undo" | "redo";

/** A step of `AppUndoHistory`: one of its own records, or a step in the editor's history. */
type UndoMarker = "own" | "other";

/** A bounded stack of saved states with merging of rapid changes that share a key. */
export class UndoStack<S> {
  /** States to go back to, oldest first. */
  past: S[] = [];
  /** States to go forward to, the next one last. */
  future: S[] = [];
  /** The merge key of the last record. */
  lastKey: string | null = null;
  /** When the last record or merge happened, in milliseconds since 1970. */
  lastTime = 0;

  constructor(readonly limit: number = defaultUndoLimit) {}

  /**
   * Records `state` as the state before a change and empties the redo states. A change with the
   * last record's key less than 1500 ms after it is merged into that record: nothing is pushed
   * and the answer is false. Otherwise the answer is true, and beyond `limit` the oldest state
   * goes.
   */
  record(state: S, key: string | null = null, now: number = Date.now()): boolean {
    this.future = [];
    if (key !== null && key === this.lastKey && now - this.lastTime < undoMergeMs) {
      this.lastTime = now;
      return false;
    }
    this.past.push(state);
    if (this.past.length > this.limit) this.past.shift();
    this.lastKey = key;
    this.lastTime = now;
    return true;
  }

  /** Ends the running burst: the next record never merges; the redo states go. */
  seal(): void {
    this.future = [];
    this.lastKey = null;
  }

  /** The state to go back to, with `current` kept for Redo; null when there is none. */
  undo(current: S): { state: S } | null {
    return this.step(this.past, this.future, current);
  }

  /** The state to go forward to, with `current` kept for Undo; null when there is none. */
  redo(current: S): { state: S } | null {
    return this.step(this.future, this.past, current);
  }

  /** Forgets every state. */
  clear(): void {
    this.past = [];
    this.future = [];
    this.lastKey = null;
  }

  canUndo(): boolean {
    return this.past.length > 0;
  }

  canRedo(): boolean {
    return this.future.length > 0;
  }

  private step(from: S[], to: S[], current: S): { state: S } | null {
    if (from.length === 0) return null;
    const state = from.pop() as S;
    to.push(current);
    this.lastKey = null;
    return { state };
  }
}

/**
 * The stack's records interleaved with markers for editor steps. Undo and Redo look at the newest
 * marker: "own" is answered from the stack, "other" is handed to the caller (`takeOther`), which
 * then runs the editor's own undo or redo.
 */
export class AppUndoHistory<S> {
  readonly stack: UndoStack<S>;
  /** One marker per step Undo can take back, oldest first. */
  past: UndoMarker[] = [];
  /** One marker per step Redo can take back, the next one last. */
  future: UndoMarker[] = [];

  constructor(limit: number = defaultUndoLimit) {
    this.stack = new UndoStack<S>(limit);
  }

  /** Records `state` as the state before a change; a merged change adds no step. */
  record(state: S, key: string | null = null, now: number = Date.now()): void {
    this.future = [];
    const before = this.stack.past.length;
    if (!this.stack.record(state, key, now)) return;
    this.past.push("own");
    // The stack dropped its oldest state: its marker goes too, so that an exhausted stack
    // never leaves a marker behind that would stand between Undo and older editor steps.
    if (this.stack.past.length === before) this.past.splice(this.past.indexOf("own"), 1);
  }

  /** Marks a step just taken in the editor's history; it also ends the stack's running burst. */
  recordOther(): void {
    this.stack.seal();
    this.future = [];
    this.past.push("other");
  }

  /** The marker Undo or Redo would take now, or null when there is none. */
  next(direction: UndoDirection): UndoMarker | null {
    const list = direction === "undo" ? this.past : this.future;
    return list[list.length - 1] ?? null;
  }

  /**
   * Moves a newest "other" marker across, before the caller runs the editor's undo or redo;
   * false when the newest marker is not "other".
   */
  takeOther(direction: UndoDirection): boolean {
    const [from, to] = direction === "undo" ? [this.past, this.future] : [this.future, this.past];
    if (from[from.length - 1] !== "other") return false;
    from.pop();
    to.push("other");
    return true;
  }

  /** The state Undo goes back to when the newest step is an own record; else null. */
  undo(current: S): { state: S } | null {
    if (this.next("undo") !== "own") return null;
    const answer = this.stack.undo(current);
    this.past.pop();
    if (answer) this.future.push("own");
    return answer;
  }

  /** The state Redo goes forward to when the next step is an own record; else null. */
  redo(current: S): { state: S } | null {
    if (this.next("redo") !== "own") return null;
    const answer = this.stack.redo(current);
    this.future.pop();
    if (answer) this.past.push("own");
    return answer;
  }

  /** Drops every editor-step marker; the own records keep their order. */
  forgetOther(): void {
    this.past = this.past.filter((marker) => marker === "own");
    this.future = this.future.filter((marker) => marker === "own");
  }

  /** Forgets everything. */
  clear(): void {
    this.stack.clear();
    this.past = [];
    this.future = [];
  }
}

/** How many steps a history can undo and redo now. */
export interface HistoryDepths {
  undo: number;
  redo: number;
}

/** A saved state and the neighbouring history's depth when it was saved. */
interface StampedState<S> {
  state: S;
  /** In the undo list the neighbour's undo depth, in the redo list its redo depth. */
  depth: number;
}

/**
 * Saved states kept beside a neighbouring history that only tells its depths (the script
 * editor's). Each state notes the neighbour's depth when it was saved: Undo takes the state once
 * the neighbour has no step newer than it, and Redo likewise, so one Undo button takes back
 * whichever came last. The owner reports each new step of the neighbour (`otherStepAdded`).
 */
export class SideHistory<S> {
  /** States to go back to, oldest first. */
  past: StampedState<S>[] = [];
  /** States to go forward to, the next one last. */
  future: StampedState<S>[] = [];

  constructor(readonly limit: number = defaultUndoLimit) {}

  /** Records `state` as the state before a change made while the neighbour was at `depths`. */
  record(state: S, depths: HistoryDepths): void {
    this.past.push({ state, depth: depths.undo });
    if (this.past.length > this.limit) this.past.shift();
    this.future = [];
  }

  /** True when Undo or Redo takes one of these states before any step of the neighbour. */
  goesFirst(direction: UndoDirection, depths: HistoryDepths): boolean {
    const list = direction === "undo" ? this.past : this.future;
    const next = list[list.length - 1];
    return next !== undefined && depths[direction] <= next.depth;
  }

  /** The state Undo goes back to when it goes first; `current` is kept for Redo. */
  undo(current: S, depths: HistoryDepths): { state: S } | null {
    if (!this.goesFirst("undo", depths)) return null;
    const { state } = this.past.pop()!;
    this.future.push({ state: current, depth: depths.redo });
    return { state };
  }

  /** The state Redo goes forward to when it goes first; `current` is kept for Undo. */
  redo(current: S, depths: HistoryDepths): { state: S } | null {
    if (!this.goesFirst("redo", depths)) return null;
    const { state } = this.future.pop()!;
    this.past.push({ state: current, depth: depths.undo });
    return { state };
  }

  /**
   * The neighbour took a new step, forgetting its `dropped` oldest steps: the redo states go (a
   * new change ends every redo), and the undo states count from the neighbour's new oldest step.
   */
  otherStepAdded(dropped = 0): void {
    this.future = [];
    if (dropped > 0) {
      for (const saved of this.past) saved.depth = Math.max(0, saved.depth - dropped);
    }
  }

  isEmpty(): boolean {
    return this.past.length === 0 && this.future.length === 0;
  }

  /** Forgets every state. */
  clear(): void {
    this.past = [];
    this.future = [];
  }
}
