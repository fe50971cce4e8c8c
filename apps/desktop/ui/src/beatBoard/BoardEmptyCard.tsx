/**
 * The card an empty board shows in its middle: how to start, and the two ways to begin.
 */

import { DialogActions, DialogButton } from "../kit/DialogActions";

interface BoardEmptyCardProps {
  onAddBeat: () => void;
  onStructures: () => void;
}

export function BoardEmptyCard({ onAddBeat, onStructures }: BoardEmptyCardProps) {
  return (
    <div className="beat-board__empty" data-board-overlay="">
      <h2>Start your Beat Board</h2>
      <p>
        Double-click anywhere to add a beat. Type the moment, like{" "}
        <em>Oliver gives Emma the ticket</em>, then press Enter. Press Tab to go straight on to the
        next beat.
      </p>
      <DialogActions>
        <DialogButton variant="primary" onClick={onAddBeat}>
          Add a beat
        </DialogButton>
        <DialogButton onClick={onStructures}>Start from a story structure</DialogButton>
      </DialogActions>
      <p className="dialog-hint">
        Everything is optional: add details, groups, connections and scene links whenever you want
        them.
      </p>
    </div>
  );
}
